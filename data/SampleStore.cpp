#include "data/SampleStore.h"

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/ProgramState.h"
#include "data/blend/Blend.h"
#include "data/format/QuotedLines.h"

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
// Unreachable: the file is there but out of reach (a disk pulled out); *message
// says so, and nothing may be shown or written from the table until it is back.
enum class Holds { Yes, No, CannotTell, Unreachable };

Holds tableHoldsTheFile(QString* message) {
    const Storage::FileStamp& reading = SampleData.reading();
    if (!reading.isKnown()) {
        return Holds::No;
    }
    Storage::FileStamp now;
    Storage::FileSystem::Failure failure;
    switch (reading.compare(DataFullPath(kSampleFile), &now, &failure)) {
        case Storage::FileStamp::Match::Same:
            SampleData.setReading(now);
            return Holds::Yes;
        case Storage::FileStamp::Match::Changed:
        case Storage::FileStamp::Match::Gone:
            break;
        case Storage::FileStamp::Match::Failed:
            if (!Storage::FileSystem::outOfReach(failure)) {
                return Holds::CannotTell;
            }
            tell(message, Messages::unreachable(kSampleFile, failure));
            return Holds::Unreachable;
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
    return 0;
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
    reading_ = Storage::FileStamp();
}

void SampleTable::forget() {
    rows_.clear();
    present_ = false;
}

namespace Samples {

std::vector<SampleRow> parse(QStringView text) {
    return QuotedLines::splitLines<kSampleCells>(text);
}

QString formatLine(const SampleRow& row) {
    return QuotedLines::lines<kSampleCells>(1, [&row](int, auto& fields) {
        std::copy(row.begin(), row.end(), fields.begin());
        return true;
    });
}

}  // namespace Samples

SampleLookup LoadSampleData(const QString& name, QString* message) {
    tell(message, QString());
    // A file that cannot be looked at (a folder in its place) keeps the table: the
    // next write names the obstacle. One out of reach keeps it too, unused.
    if (SampleData.present()) {
        switch (tableHoldsTheFile(message)) {
            case Holds::No:
                SampleData.forget();
                break;
            case Holds::Unreachable:
                return kSampleFileUnreadable;
            case Holds::Yes:
            case Holds::CannotTell:
                break;
        }
    }
    if (!SampleData.present()) {
        QString unreachable;
        const QString path = DataPath(kSampleFile, PathMode::File, &unreachable);
        if (!unreachable.isEmpty()) {
            // Nothing is known of the file now; what was known stays for when it is back.
            tell(message, unreachable);
            return kSampleFileUnreadable;
        }
        if (path.isEmpty()) {
            SampleData.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
        QString text;
        const FileRead read = readDataFile(kSampleFile, path, &text);
        if (read.status == FileRead::Missing) {
            SampleData.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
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
    const int row = name.isEmpty() || !SampleData.present() ? 0 : SampleData.find(name);
    return row >= 1 ? SampleLookup::found(row) : kSampleNotFound;
}

void AddSampleData(const QString& name) {
    SampleData.append(currentBlendRow(name));
}

void DeleteSampleData(int row) {
    SampleData.remove(row);
}

bool AppendSampleFile(const QString& name, QString* message, SampleRefusal* refusal) {
    tell(refusal, SampleRefusal::None);
    QString ignored;
    QString& text = message ? *message : ignored;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        Storage::FileStamp stamp = SampleData.reading();
        const DataFileWriter::Written written = DataFileWriter::write(
            kSampleFile, Samples::formatLine(currentBlendRow(name)), Messages::Action::Append, &stamp, &text);
        if (written == DataFileWriter::Written::Yes) {
            SampleData.setReading(stamp);
            return true;
        }
        if (written != DataFileWriter::Written::Changed) {
            return false;
        }
        // Another program wrote the file after the name was checked (a second copy
        // may have saved the same name): read it again and check the name anew.
        SampleData.forget();
        const SampleLookup found = LoadSampleData(name, message);
        if (found == kSampleFileUnreadable) {
            return false;
        }
        if (found.status == SampleLookup::Status::Found) {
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
    QString ignored;
    QString& said = message ? *message : ignored;
    if (SampleData.fileUnreadable()) {
        tell(message, Messages::refused(kSampleFile, Messages::Action::Rewrite, Messages::samplesNotKnown()));
        return false;
    }
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // Never written from a table older than the file: every sample another
        // program wrote since must stay.
        const Holds holds = tableHoldsTheFile(message);
        if (holds == Holds::Unreachable) {
            return false;
        }
        if (holds == Holds::No) {
            SampleData.forget();
            const SampleLookup found = LoadSampleData(name, message);
            if (found == kSampleFileUnreadable) {
                return false;
            }
            if (found.status != SampleLookup::Status::Found) {
                tell(refusal, SampleRefusal::SampleGone);
                return false;
            }
        }
        const QString text =
            QuotedLines::lines<kSampleCells>(SampleData.rowCount(), [&name](int row, auto& fields) {
                const SampleRow& cells = SampleData.row(row);
                std::copy(cells.begin(), cells.end(), fields.begin());
                return cells[kRecipeNameCell] != name;
            });
        Storage::FileStamp stamp = SampleData.reading();
        const DataFileWriter::Written written =
            DataFileWriter::write(kSampleFile, text, Messages::Action::Rewrite, &stamp, &said);
        if (written == DataFileWriter::Written::Yes) {
            SampleData.setReading(stamp);
            return true;
        }
        if (written != DataFileWriter::Written::Changed) {
            return false;
        }
    }
    tell(message, Messages::changedMeanwhile(kSampleFile, Messages::Action::Rewrite));
    return false;
}

}  // namespace Module1
