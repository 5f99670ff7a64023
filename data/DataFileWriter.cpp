#include "data/DataFileWriter.h"

#include "data/DataPath.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"
#include "data/storage/SafeFile.h"
#include "data/storage/Utf8.h"

#include <functional>

namespace Module1::DataFileWriter {
namespace {

using Write =
    std::function<bool(const QString& path, const QByteArray& bytes, Storage::SafeFile::WriteError*)>;

// Encodes, finds the path and writes; what append and replace share.
WriteResult write(const QString& file, const QString& text, Messages::Action action,
                  const Write& writeBytes) {
    QByteArray bytes;
    Storage::Cp932::Problem problem;
    if (!Storage::Cp932::encode(text, &bytes, &problem)) {
        return {WriteStatus::Failed, Messages::refused(file, action, Messages::cp932(problem))};
    }
    QString unreachable;
    const QString path = DataPath(file, PathMode::Folder, &unreachable);
    if (!unreachable.isEmpty()) {
        return {WriteStatus::Failed, unreachable};
    }
    if (path.isEmpty()) {
        return {WriteStatus::Declined, QString()};
    }
    Storage::SafeFile::WriteError error;
    if (writeBytes(path, bytes, &error)) {
        return {};
    }
    if (error.changed) {
        return {WriteStatus::Changed, Messages::changedMeanwhile(file, action)};
    }
    return {WriteStatus::Failed, error.refused ? Messages::refused(file, action, Messages::appendToUtf8())
                                               : Messages::writeFailed(file, action, error)};
}

}  // namespace

WriteResult append(const QString& file, const QString& line, Storage::FileStamp* stamp) {
    // The file's ends are looked at first: a file another editor saved as UTF-8 since
    // it was read would become neither encoding with a code page 932 line at its end.
    return write(file, line, Messages::Action::Append,
                 [stamp](const QString& path, const QByteArray& bytes, Storage::SafeFile::WriteError* error) {
                     return Storage::SafeFile::appendLine(
                         path, bytes, error, {Storage::Utf8::endsLikeUtf8, QuotedLines::endOfLastLine},
                         stamp);
                 });
}

WriteResult replace(const QString& file, const QString& text, Messages::Action action,
                    Storage::FileStamp* stamp) {
    return write(file, text, action,
                 [stamp](const QString& path, const QByteArray& bytes, Storage::SafeFile::WriteError* error) {
                     return Storage::SafeFile::replace(path, bytes, error, Storage::SafeFile::Keep::Backup,
                                                       stamp);
                 });
}

}  // namespace Module1::DataFileWriter
