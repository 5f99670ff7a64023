#include "data/SampleStore.h"

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "data/format/QuotedLines.h"

namespace Module1 {
namespace {

SampleRow currentBlendRow(const QString& name) {
    SampleRow row;
    row[kRecipeNameCell] = name;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        row[slotCodeCell(slot)] = ChoiceCode(slot);
    }
    return row;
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
    const Storage::FileStamp& reading = state().sampleData.reading();
    if (!reading.isKnown()) {
        return Holds::No;
    }
    Storage::FileStamp now;
    Storage::FileSystem::Failure failure;
    switch (reading.compare(dataFullPath(kSampleFile), &now, &failure)) {
        case Storage::FileStamp::Match::Same:
            state().sampleData.setReading(now);
            return Holds::Yes;
        case Storage::FileStamp::Match::Changed:
        case Storage::FileStamp::Match::Gone:
            break;
        case Storage::FileStamp::Match::Failed:
            if (!Storage::FileSystem::outOfReach(failure)) {
                return Holds::CannotTell;
            }
            *message = Messages::unreachable(kSampleFile, failure);
            return Holds::Unreachable;
    }
    return Holds::No;
}

}  // namespace

SampleLookup LoadSampleData(const QString& name) {
    SampleTable& table = state().sampleData;
    const auto unreadable = [](QString message) {
        return SampleLookup{SampleLookup::Status::Unreadable, 0, std::move(message)};
    };
    // A file that cannot be looked at (a folder in its place) keeps the table: the
    // next write names the obstacle. One out of reach keeps it too, unused.
    if (table.present()) {
        QString message;
        switch (tableHoldsTheFile(&message)) {
            case Holds::No:
                table.forget();
                break;
            case Holds::Unreachable:
                return unreadable(message);
            case Holds::Yes:
            case Holds::CannotTell:
                break;
        }
    }
    if (!table.present()) {
        QString unreachable;
        const QString path = DataPath(kSampleFile, PathMode::File, &unreachable);
        if (!unreachable.isEmpty()) {
            // Nothing is known of the file now; what was known stays for when it is back.
            return unreadable(unreachable);
        }
        if (path.isEmpty()) {
            table.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
        QString text;
        FileRead read = readDataFile(kSampleFile, path, &text);
        if (read.status == FileRead::Status::Missing) {
            table.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
        table.setReading(read.stamp);
        if (read.status != FileRead::Status::Loaded) {
            table.setFileUnreadable(true);
            return unreadable(std::move(read.message));
        }
        table.setFileUnreadable(false);
        table.read(std::move(text));
    }
    const int row = name.isEmpty() || !table.present() ? 0 : table.find(name);
    return row >= 1 ? SampleLookup::found(row) : kSampleNotFound;
}

void AddSampleData(const QString& name) {
    state().sampleData.append(currentBlendRow(name));
}

void DeleteSampleData(int row) {
    state().sampleData.remove(row);
}

WriteResult AppendSampleFile(const QString& name) {
    for (int attempt = 0;; ++attempt) {
        Storage::FileStamp stamp = state().sampleData.reading();
        WriteResult result =
            DataFileWriter::append(kSampleFile, Samples::formatLine(currentBlendRow(name)), &stamp);
        if (result.written()) {
            state().sampleData.setReading(stamp);
        }
        if (result.status != WriteStatus::Changed || attempt + 1 == kWriteAttempts) {
            return result;
        }
        // Another program wrote the file after the name was checked (a second copy
        // may have saved the same name): read it again and check the name anew.
        state().sampleData.forget();
        SampleLookup found = LoadSampleData(name);
        if (found.status == SampleLookup::Status::Unreadable) {
            return {WriteStatus::Failed, std::move(found.message)};
        }
        if (found.status == SampleLookup::Status::Found) {
            return {WriteStatus::NameTaken, QString()};
        }
    }
}

WriteResult RewriteSampleFile(const QString& name) {
    if (state().sampleData.fileUnreadable()) {
        return {WriteStatus::Failed,
                Messages::refused(kSampleFile, Messages::Action::Rewrite, Messages::samplesNotKnown())};
    }
    for (int attempt = 0;; ++attempt) {
        // Never written from a table older than the file: every sample another
        // program wrote since must stay.
        QString unreachable;
        const Holds holds = tableHoldsTheFile(&unreachable);
        if (holds == Holds::Unreachable) {
            return {WriteStatus::Failed, unreachable};
        }
        if (holds == Holds::No) {
            state().sampleData.forget();
            SampleLookup found = LoadSampleData(name);
            if (found.status == SampleLookup::Status::Unreadable) {
                return {WriteStatus::Failed, std::move(found.message)};
            }
            if (found.status != SampleLookup::Status::Found) {
                return {WriteStatus::SampleGone, QString()};
            }
        }
        Storage::FileStamp stamp = state().sampleData.reading();
        WriteResult result = DataFileWriter::replace(kSampleFile, Samples::text(state().sampleData, name),
                                                     Messages::Action::Rewrite, &stamp);
        if (result.written()) {
            state().sampleData.setReading(stamp);
        }
        if (result.status != WriteStatus::Changed || attempt + 1 == kWriteAttempts) {
            return result;
        }
    }
}

}  // namespace Module1
