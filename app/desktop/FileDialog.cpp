/*
 * Returns a save path from Qt's dialog, or from one static slot that NextFileName fills; the first
 * request takes that answer and empties the slot, so the next one shows the dialog.
 */
#include "app/desktop/FileDialog.h"

#include <QFileDialog>

#include <optional>

namespace Desktop {
namespace {

std::optional<QString>& nextAnswer() {
    static std::optional<QString> answer;
    return answer;
}

QString& lastProposed() {
    static QString proposed;
    return proposed;
}

}  // namespace

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                        const QString& filter, const QString& defaultSuffix) {
    lastProposed() = proposedPath;
    // Tests whether an answer is present, not its text, so an empty one is taken too and reads as
    // Cancel.
    if (nextAnswer()) {
        return *std::exchange(nextAnswer(), std::nullopt);
    }
    QFileDialog dialog(parent, caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

NextFileName::NextFileName(const QString& fileName) {
    // The slot holds one answer: a second object alive at the same time replaces the first's.
    nextAnswer() = fileName;
}

NextFileName::~NextFileName() {
    nextAnswer().reset();
}

bool NextFileName::used() const {
    return !nextAnswer().has_value();
}

QString lastProposedFileName() {
    return lastProposed();
}

}  // namespace Desktop
