/*
 * Replaces a file the user names, turning a failure into a message.
 */
#include "data/SafeWriter.h"

#include "data/Messages.h"
#include "data/storage/SafeFile.h"

#include <QDir>

namespace Module1 {

WriteResult SafeWriter::write(const QString& path, const QByteArray& bytes) const {
    Storage::SafeFile::WriteError error;
    if (!Storage::SafeFile::replace(disk_, path, bytes, &error)) {
        // The path comes first, then the cause on the next line.
        return {WriteStatus::Failed,
                QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), Messages::writeCause(error))};
    }
    // A default result stands for success, without a message.
    return {};
}

}  // namespace Module1
