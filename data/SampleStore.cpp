#include "SampleStore.h"

#include "Blend.h"
#include "Cp932.h"
#include "DataFile.h"
#include "DataPath.h"
#include "Messages.h"
#include "SafeFile.h"

namespace Module1 {
namespace {

SampleRow currentBlendRow(const QString& name) {
    SampleRow row;
    row[kRecipeNameCell] = name;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        row[slotCodeCell(slot)] = ChoiceCode[slot];
    }
    return row;
}

void tell(QString* message, const QString& text) {
    if (message) {
        *message = text;
    }
}

void tell(SampleRefusal* refusal, SampleRefusal value) {
    if (refusal) {
        *refusal = value;
    }
}

// A write that finds the file changed reads the table again and tries once more;
// a file that changes under every try is left to the user.
constexpr int kWriteAttempts = 3;

// Whether the table still holds what the sample file holds: the file is still the
// one the table was read from (or last written to). CannotTell: something stands
// at the file's path that cannot be read (a folder); the write reports it.
enum class Holds { Yes, No, CannotTell };

Holds tableHoldsTheFile() {
    const FileStamp& reading = SampleData.reading();
    if (!reading.isKnown()) {
        return Holds::No;
    }
    FileStamp now;
    FileSystem::Failure failure;
    switch (reading.compare(DataFullPath(kSampleFile), &now, &failure)) {
        case FileStamp::Match::Same:
            SampleData.setReading(now);
            return Holds::Yes;
        case FileStamp::Match::Changed:
        case FileStamp::Match::Gone:
            break;
        case FileStamp::Match::Failed:
            return Holds::CannotTell;
    }
    return Holds::No;
}

}  // namespace

int SampleTable::find(const QString& name) const {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row][kRecipeNameCell] == name) {
            return static_cast<int>(row) + 1;
        }
    }
    return kSampleNotFound;
}

void SampleTable::makePresent(std::vector<SampleRow> rows) {
    rows_ = std::move(rows);
    present_ = true;
}

void SampleTable::append(SampleRow row) {
    rows_.push_back(std::move(row));
    present_ = true;
}

void SampleTable::remove(int number) {
    rows_.erase(rows_.begin() + (number - 1));
}

void SampleTable::makeAbsent() {
    forget();
    fileUnreadable_ = false;
    reading_ = FileStamp();
}

void SampleTable::forget() {
    rows_.clear();
    present_ = false;
}

namespace Samples {

std::vector<SampleRow> parse(QStringView text) {
    std::vector<SampleRow> rows;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        SampleRow& row = rows.emplace_back();
        const QStringView line = text.sliced(start, end - start);
        if (!line.isEmpty()) {
            int cell = 0;
            for (QStringView piece : line.tokenize(u',')) {
                if (cell >= kSampleCells) {
                    break;
                }
                row[cell++] = piece.toString().remove(u'"');
            }
        }
        if (end < text.size() && text[end] == u'\r') {
            ++end;
        }
        if (end < text.size() && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
    return rows;
}

void appendLine(QString* text, const SampleRow& row) {
    for (int cell = 0; cell < kSampleCells; ++cell) {
        if (cell > 0) {
            *text += u',';
        }
        *text += u'"';
        *text += row[cell];
        *text += u'"';
    }
    *text += QLatin1String("\r\n");
}

QString formatLine(const SampleRow& row) {
    QString line;
    appendLine(&line, row);
    return line;
}

}  // namespace Samples

int LoadSampleData(const QString& name, QString* message) {
    tell(message, QString());
    // A file that cannot be looked at (a folder in its place) keeps the table: the
    // next write names the obstacle.
    if (SampleData.present() && tableHoldsTheFile() == Holds::No) {
        SampleData.forget();
    }
    if (!SampleData.present()) {
        const QString path = DataPath(kSampleFile, kFileMode);
        if (path.isEmpty()) {
            SampleData.setReading(FileStamp::absent());
            return kNoSampleFile;
        }
        QString text;
        const FileRead read = readDataFile(kSampleFile, path, &text);
        SampleData.setReading(read.stamp);
        if (read.status != FileRead::Loaded) {
            SampleData.setFileUnreadable(true);
            tell(message, read.message);
            return kSampleFileUnreadable;
        }
        SampleData.setFileUnreadable(false);
        std::vector<SampleRow> rows = Samples::parse(text);
        if (!rows.empty()) {
            SampleData.makePresent(std::move(rows));
        }
    }
    if (name.isEmpty() || !SampleData.present()) {
        return kSampleNotFound;
    }
    return SampleData.find(name);
}

void AddSampleData(const QString& name) {
    SampleData.append(currentBlendRow(name));
}

void DeleteSampleData(int row) {
    SampleData.remove(row);
}

bool AppendSampleFile(const QString& name, QString* message, SampleRefusal* refusal) {
    tell(message, QString());
    tell(refusal, SampleRefusal::None);
    QString reason;
    QByteArray bytes;
    if (!Cp932::encode(Samples::formatLine(currentBlendRow(name)), &bytes, &reason)) {
        tell(message, Messages::refused(kSampleFile, Messages::Action::Append, reason));
        return false;
    }
    const QString path = DataPath(kSampleFile, kFolderMode);
    if (path.isEmpty()) {
        return false;
    }
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // The table is read once a run; a file another editor saved as UTF-8 since would
        // become neither encoding with a code page 932 line at its end.
        FileStamp stamp = SampleData.reading();
        SafeFile::WriteError error;
        if (SafeFile::appendLine(path, bytes, &error, Utf8::endsLikeUtf8, &stamp)) {
            SampleData.setReading(stamp);
            return true;
        }
        if (!error.changed) {
            tell(message,
                 error.refused
                     ? Messages::refused(kSampleFile, Messages::Action::Append, Messages::appendToUtf8())
                     : Messages::writeFailed(kSampleFile, Messages::Action::Append, error));
            return false;
        }
        // Another program wrote the file after the name was checked (a second copy
        // may have saved the same name): read it again and check the name anew.
        SampleData.forget();
        const int found = LoadSampleData(name, message);
        if (found == kSampleFileUnreadable) {
            return false;
        }
        if (found >= 1) {
            tell(refusal, SampleRefusal::NameTaken);
            return false;
        }
    }
    tell(message, Messages::changedMeanwhile(kSampleFile, Messages::Action::Append));
    return false;
}

bool RewriteSampleFile(const QString& name, QString* message, SampleRefusal* refusal) {
    tell(message, QString());
    tell(refusal, SampleRefusal::None);
    if (SampleData.fileUnreadable()) {
        tell(message, Messages::refused(kSampleFile, Messages::Action::Rewrite, Messages::samplesNotKnown()));
        return false;
    }
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // Never written from a table older than the file: every sample another
        // program wrote since must stay.
        if (tableHoldsTheFile() == Holds::No) {
            SampleData.forget();
            const int found = LoadSampleData(name, message);
            if (found == kSampleFileUnreadable) {
                return false;
            }
            if (found < 1) {
                tell(refusal, SampleRefusal::SampleGone);
                return false;
            }
        }
        // Sized once: a string per line made building the text cost more than writing it.
        qsizetype length = 0;
        for (int row = 1; row <= SampleData.rowCount(); ++row) {
            length += kSampleCells * 3 + 1;  // the quotes, the commas and CR LF
            for (const QString& cell : SampleData.row(row)) {
                length += cell.size();
            }
        }
        QString text;
        text.reserve(length);
        for (int row = 1; row <= SampleData.rowCount(); ++row) {
            if (SampleData(kRecipeNameCell, row) != name) {
                Samples::appendLine(&text, SampleData.row(row));
            }
        }
        QString reason;
        QByteArray bytes;
        if (!Cp932::encode(text, &bytes, &reason)) {
            tell(message, Messages::refused(kSampleFile, Messages::Action::Rewrite, reason));
            return false;
        }
        const QString path = DataPath(kSampleFile, kFolderMode);
        if (path.isEmpty()) {
            return false;
        }
        FileStamp stamp = SampleData.reading();
        SafeFile::WriteError error;
        if (SafeFile::replace(path, bytes, &error, SafeFile::Keep::Backup, &stamp)) {
            SampleData.setReading(stamp);
            return true;
        }
        if (!error.changed) {
            tell(message, Messages::writeFailed(kSampleFile, Messages::Action::Rewrite, error));
            return false;
        }
    }
    tell(message, Messages::changedMeanwhile(kSampleFile, Messages::Action::Rewrite));
    return false;
}

}  // namespace Module1
