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

SampleRow SampleTable::row(int number) const {
    SampleRow cells;
    for (int cell = 0; cell < kSampleCells; ++cell) {
        cells[static_cast<std::size_t>(cell)] = (*this)(cell, number);
    }
    return cells;
}

void SampleTable::read(QString text) {
    using Row = SpanTable<kSampleCells>::Row;
    // A cell edited by hand to hold a quote inside is set after the rest is adopted.
    struct Owned {
        int row;
        int cell;
        QString text;
    };
    std::vector<Row> rows;
    std::vector<Owned> owned;
    QuotedLines::forEachSplitLine<Row, kSampleCells>(
        text,
        [&](int cell, QString cellText) {
            owned.push_back({static_cast<int>(rows.size()), cell, std::move(cellText)});
        },
        [&rows](const Row& row) { rows.push_back(row); });
    present_ = !rows.empty();
    if (!present_) {
        cells_.reset();
        return;
    }
    cells_.adopt(std::move(text), std::move(rows));
    for (const Owned& cell : owned) {
        cells_.set(cell.cell, cell.row, cell.text);
    }
}

void SampleTable::append(const SampleRow& row) {
    cells_.appendRow();
    for (int cell = 0; cell < kSampleCells; ++cell) {
        set(cell, rowCount(), row[static_cast<std::size_t>(cell)]);
    }
    present_ = true;
}

void SampleTable::makeAbsent() {
    forget();
    fileUnreadable_ = false;
    reading_ = Storage::FileStamp();
}

void SampleTable::forget() {
    cells_.reset();
    present_ = false;
}

namespace Samples {

std::vector<SampleRow> parse(QStringView text) {
    SampleTable table;
    table.read(text.toString());
    std::vector<SampleRow> rows;
    rows.reserve(static_cast<std::size_t>(table.rowCount()));
    for (int row = 1; row <= table.rowCount(); ++row) {
        rows.push_back(table.row(row));
    }
    return rows;
}

QString formatLine(const SampleRow& row) {
    return QuotedLines::lines<kSampleCells>(1, [&row](int, auto& fields) {
        std::copy(row.begin(), row.end(), fields.begin());
        return true;
    });
}

QString text(const SampleTable& table, QStringView without) {
    return QuotedLines::lines<kSampleCells>(table.rowCount(), [&table, without](int row, auto& fields) {
        for (int cell = 0; cell < kSampleCells; ++cell) {
            fields[static_cast<std::size_t>(cell)] = table.view(cell, row);
        }
        return fields[kRecipeNameCell] != without;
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
        SampleData.read(std::move(text));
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
        const QString text = Samples::text(SampleData, name);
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
