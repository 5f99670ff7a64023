#include "data/DataFileWriter.h"

#include "data/DataPath.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"
#include "data/storage/SafeFile.h"
#include "data/storage/Utf8.h"

namespace Module1::DataFileWriter {

Written write(const QString& file, const QString& text, Messages::Action action, Storage::FileStamp* stamp,
              QString* message) {
    message->clear();
    QByteArray bytes;
    Storage::Cp932::Problem problem;
    if (!Storage::Cp932::encode(text, &bytes, &problem)) {
        *message = Messages::refused(file, action, Messages::cp932(problem));
        return Written::Failed;
    }
    QString unreachable;
    const QString path = DataPath(file, PathMode::Folder, &unreachable);
    if (!unreachable.isEmpty()) {
        *message = unreachable;
        return Written::Failed;
    }
    if (path.isEmpty()) {
        return Written::NoPath;
    }
    Storage::SafeFile::WriteError error;
    // An append looks at the file's ends first: a file another editor saved as
    // UTF-8 since it was read would become neither encoding with a code page 932
    // line at its end. A replace keeps a copy of what it replaces.
    const bool written =
        action == Messages::Action::Append
            ? Storage::SafeFile::appendLine(path, bytes, &error,
                                            {Storage::Utf8::endsLikeUtf8, QuotedLines::endOfLastLine}, stamp)
            : Storage::SafeFile::replace(path, bytes, &error, Storage::SafeFile::Keep::Backup, stamp);
    if (written) {
        return Written::Yes;
    }
    if (error.changed) {
        return Written::Changed;
    }
    *message = error.refused ? Messages::refused(file, action, Messages::appendToUtf8())
                             : Messages::writeFailed(file, action, error);
    return Written::Failed;
}

}  // namespace Module1::DataFileWriter
