#pragma once

#include <QString>

class QWidget;

namespace Desktop {

// Asks for a file to write, proposing proposedPath; the suffix is added when the
// user types none. Empty when the user cancels.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                        const QString& filter, const QString& defaultSuffix);

// The path the last dialog proposed, whether it was shown or answered.
QString lastProposedFileName();

// Tests: while it lives, the next dialog is not shown but answers fileName (empty:
// Cancel). An answer no dialog took goes with it.
class NextFileName {
  public:
    explicit NextFileName(const QString& fileName);
    ~NextFileName();
    NextFileName(const NextFileName&) = delete;
    NextFileName& operator=(const NextFileName&) = delete;
    // Whether a dialog took the answer.
    bool used() const;
};

}  // namespace Desktop
