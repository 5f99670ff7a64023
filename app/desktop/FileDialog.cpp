/*
 * Runs a modal save dialog filled from the request and returns the chosen path, writing nothing
 * itself.
 */
#include "app/desktop/FileDialog.h"

#include <QFileDialog>

namespace Desktop {

QString showSaveDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent, request.caption, request.proposedPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name that does not exist yet must be accepted; ExistingFile would refuse it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.proposedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace Desktop
