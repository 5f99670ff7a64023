#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace Desktop {

// A file to write asked for: the dialog's caption, the path it proposes, its
// filter and the suffix added when the user types none.
struct FileDialogRequest {
    QPointer<QWidget> parent;
    QString caption;
    QString proposedPath;
    QString filter;
    QString defaultSuffix;
};

// The real save dialog; the path chosen, empty when the user cancels.
QString showSaveDialog(const FileDialogRequest& request);

}  // namespace Desktop
