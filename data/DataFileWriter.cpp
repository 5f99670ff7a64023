/*
 * Sends text to a data file in a fixed order: encode, resolve the path, write the bytes. append
 * and replace differ in the last step, which each passes to write as a function; write runs the
 * shared part and turns the outcome into a WriteResult. A question ends the call before that last
 * step, so the caller can repeat it with a fuller Consent.
 */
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
WriteResult write(const DataFolder& folder, const QString& file, const QString& text, Messages::Action action,
                  const Consent& consent, const Write& writeBytes) {
    // Encoding comes before DataPath because DataPath can create the data folder: a text that
    // cannot be stored must not leave a new folder behind.
    QByteArray bytes;
    Storage::Cp932::Problem problem;
    if (!Storage::Cp932::encode(text, &bytes, &problem)) {
        return {WriteStatus::Failed, Messages::refused(file, action, Messages::cp932(problem))};
    }
    const DataPathAnswer found = folder.DataPath(file, PathMode::Folder, consent);
    if (found.ask) {
        return WriteResult::asking(*found.ask);
    }
    if (found.status == PathStatus::Unreachable) {
        return {WriteStatus::Failed, found.message};
    }
    // A no to either folder question arrives like this, as an empty path without a question; it
    // carries no message of its own.
    if (found.path.isEmpty()) {
        return {WriteStatus::Declined, QString()};
    }
    const QString& path = found.path;
    Storage::SafeFile::WriteError error;
    if (writeBytes(path, bytes, &error)) {
        return {};
    }
    if (error.changed) {
        return {WriteStatus::Changed, Messages::changedMeanwhile(file, action)};
    }
    // A refusal is put down to the UTF-8 check that append passes along, hence the fixed wording
    // for it.
    return {WriteStatus::Failed, error.refused ? Messages::refused(file, action, Messages::appendToUtf8())
                                               : Messages::writeFailed(file, action, error)};
}

}  // namespace

WriteResult append(const DataFolder& folder, const QString& file, const QString& line, const Consent& consent,
                   Storage::FileStamp* stamp) {
    // The file's ends are looked at first: a file another editor saved as UTF-8 since
    // it was read would become neither encoding with a code page 932 line at its end.
    return write(
        folder, file, line, Messages::Action::Append, consent,
        [&folder, stamp](const QString& path, const QByteArray& bytes, Storage::SafeFile::WriteError* error) {
            return Storage::SafeFile::appendLine(folder.disk(), path, bytes, error,
                                                 {Storage::Utf8::endsLikeUtf8, QuotedLines::endOfLastLine},
                                                 stamp);
        });
}

WriteResult replace(const DataFolder& folder, const QString& file, const QString& text,
                    Messages::Action action, const Consent& consent, Storage::FileStamp* stamp) {
    // The lambda runs inside write, before this call returns, so neither the folder reference nor
    // the stamp pointer it holds is used later than that.
    return write(
        folder, file, text, action, consent,
        [&folder, stamp](const QString& path, const QByteArray& bytes, Storage::SafeFile::WriteError* error) {
            return Storage::SafeFile::replace(folder.disk(), path, bytes, error,
                                              Storage::SafeFile::Keep::Backup, stamp);
        });
}

}  // namespace Module1::DataFileWriter
