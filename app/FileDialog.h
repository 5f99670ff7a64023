#pragma once

#include <QString>

class QWidget;

// The adapter's "save as" dialog. Tests answer it through setNextFileName.
namespace Ui {

// Asks for a file to write, proposing proposedPath; the suffix is added when the
// user types none. Empty when the user cancels.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                        const QString& filter, const QString& defaultSuffix);

// Tests: the next dialog is not shown but answers fileName (empty: Cancel).
void setNextFileName(const QString& fileName);
// Tests: the path the last dialog proposed, whether it was shown or answered.
QString lastProposedFileName();

}  // namespace Ui
