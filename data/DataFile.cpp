/*
 * Turns the bytes of a data file into text and reports how that went. readDataFile calls readText,
 * which reads the bytes, sorts them by encoding and either decodes them as code page 932 or passes
 * them to convertFromUtf8, where the user's answer decides whether the file is rewritten. Text and
 * stamp travel back as out parameters, beside a FileRead that says whether the reading loaded,
 * failed, found no file or needs an answer.
 */
#include "data/DataFile.h"

#include "data/Messages.h"
#include "data/format/SpanTable.h"
#include "data/storage/Cp932.h"
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"
#include "data/storage/Utf8.h"

namespace Module1 {
namespace {

// Every line end as CR LF: files from other editors often end lines with LF only.
QString withCrLf(QStringView text) {
    QString result;
    // The extra 1/32 is room for added CRs, about one per 32 characters: a text of 3200 gets 3300.
    // Shorter lines only make the string grow again.
    result.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            result += QLatin1String("\r\n");
            // A CR LF pair is one line end, so its LF is skipped: "a\r\nb" stays as it is, where
            // without the skip it would gain an empty line. A lone CR becomes CR LF too.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            result += c;
        }
    }
    return result;
}

FileRead convertFromUtf8(Storage::Disk& disk, const QString& file, const QString& path, QByteArrayView bytes,
                         bool mark, const Consent& consent, QString* text, Storage::FileStamp* stamp) {
    // An empty optional means no answer yet, which must stay apart from a no: the first returns
    // the question, the second a failure.
    const std::optional<bool> convert = consent.answerTo(Question::ConvertFromUtf8);
    if (!convert) {
        return FileRead::asking({Question::ConvertFromUtf8, file, mark});
    }
    if (!*convert) {
        return {FileRead::Status::Failed, Messages::utf8Declined(file)};
    }
    QString converted = withCrLf(QString::fromUtf8(mark ? bytes.sliced(Storage::Utf8::kMarkSize) : bytes));
    QByteArray encoded;
    // The encoder's own problem report is not needed here, as the message names the characters
    // found by unencodable, at most 10, each with its line.
    if (!Storage::Cp932::encode(converted, &encoded, nullptr)) {
        QStringList characters;
        for (const Storage::Cp932::Problem& character : Storage::Cp932::unencodable(converted, 10)) {
            characters << Messages::characterOnLine(character.character, character.line);
        }
        return {FileRead::Status::Failed, Messages::utf8Unstorable(file, characters)};
    }
    // Another program may save the file between the reading and the replace: it is not converted over.
    Storage::SafeFile::WriteError error;
    if (!Storage::SafeFile::replace(disk, path, encoded, &error, Storage::SafeFile::Keep::Backup, stamp)) {
        return {FileRead::Status::Failed,
                error.changed ? Messages::changedMeanwhile(file, Messages::Action::Convert)
                              : Messages::writeFailed(file, Messages::Action::Convert, error)};
    }
    *text = std::move(converted);
    // Reached only once the replace has succeeded, so the text handed over is the one just
    // written, CR LF included.
    return {FileRead::Status::Loaded, QString()};
}

FileRead readText(Storage::Disk& disk, const QString& file, const QString& path, const Consent& consent,
                  QString* text, Storage::FileStamp* stamp) {
    QByteArray bytes;
    Storage::FileSystem::Failure failure;
    if (!Storage::SafeFile::readAll(disk, path, &bytes, &failure, stamp)) {
        // Gone since DataPath found it: missing, like a file that was never there.
        if (failure.step == Storage::FileSystem::Step::Open && Storage::FileSystem::isAbsence(failure.code)) {
            *stamp = Storage::FileStamp::absent();
            return {FileRead::Status::Missing, QString()};
        }
        return {FileRead::Status::Failed, Messages::unreachable(file, failure)};
    }
    const Storage::Utf8::Kind kind = Storage::Utf8::kindOf(bytes);
    if (kind == Storage::Utf8::Kind::BrokenMark) {
        return {FileRead::Status::Failed, Messages::utf8Broken(file, Storage::Utf8::firstInvalidLine(bytes))};
    }
    if (kind != Storage::Utf8::Kind::None) {
        return convertFromUtf8(disk, file, path, bytes, kind == Storage::Utf8::Kind::WithMark, consent, text,
                               stamp);
    }
    Storage::Cp932::Problem problem;
    if (!Storage::Cp932::decode(bytes, text, &problem)) {
        return {FileRead::Status::Failed, Messages::cannotRead(file, Messages::cp932(problem))};
    }
    return {FileRead::Status::Loaded, QString()};
}

}  // namespace

FileRead readDataFile(Storage::Disk& disk, const QString& file, const QString& path, const Consent& consent,
                      QString* text, Storage::FileStamp* stamp) {
    // Kept apart from *stamp until the outcome is known, because a step after the bytes were read
    // can still fail.
    Storage::FileStamp read;
    FileRead result = readText(disk, file, path, consent, text, &read);
    if (result.status == FileRead::Status::Loaded && text->size() > TextSpan::kMaxTextLength) {
        text->clear();
        result = {FileRead::Status::Failed, Messages::cannotRead(file, Messages::tooLarge())};
    }
    // Only a text read (or a file found missing) is a reading to compare with later.
    const bool known =
        result.status == FileRead::Status::Loaded || result.status == FileRead::Status::Missing;
    *stamp = known ? read : Storage::FileStamp();
    return result;
}

}  // namespace Module1
