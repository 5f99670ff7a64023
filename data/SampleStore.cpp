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
    const Storage::FileStamp& reading = state().sampleData.reading();
    if (!reading.isKnown()) {
        return Holds::No;
    }
    Storage::FileStamp now;
    Storage::FileSystem::Failure failure;
    switch (reading.compare(DataFullPath(kSampleFile), &now, &failure)) {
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
            tell(message, Messages::unreachable(kSampleFile, failure));
            return Holds::Unreachable;
    }
    return Holds::No;
}

}  // namespace

SampleLookup LoadSampleData(const QString& name, QString* message) {
    tell(message, QString());
    // A file that cannot be looked at (a folder in its place) keeps the table: the
    // next write names the obstacle. One out of reach keeps it too, unused.
    if (state().sampleData.present()) {
        switch (tableHoldsTheFile(message)) {
            case Holds::No:
                state().sampleData.forget();
                break;
            case Holds::Unreachable:
                return kSampleFileUnreadable;
            case Holds::Yes:
            case Holds::CannotTell:
                break;
        }
    }
    if (!state().sampleData.present()) {
        QString unreachable;
        const QString path = DataPath(kSampleFile, PathMode::File, &unreachable);
        if (!unreachable.isEmpty()) {
            // Nothing is known of the file now; what was known stays for when it is back.
            tell(message, unreachable);
            return kSampleFileUnreadable;
        }
        if (path.isEmpty()) {
            state().sampleData.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
        QString text;
        const FileRead read = readDataFile(kSampleFile, path, &text);
        if (read.status == FileRead::Missing) {
            state().sampleData.setReading(Storage::FileStamp::absent());
            return kNoSampleFile;
        }
        state().sampleData.setReading(read.stamp);
        if (read.status != FileRead::Loaded) {
            state().sampleData.setFileUnreadable(true);
            tell(message, read.message);
            return kSampleFileUnreadable;
        }
        state().sampleData.setFileUnreadable(false);
        state().sampleData.read(std::move(text));
    }
    const int row = name.isEmpty() || !state().sampleData.present() ? 0 : state().sampleData.find(name);
    return row >= 1 ? SampleLookup::found(row) : kSampleNotFound;
}

void AddSampleData(const QString& name) {
    state().sampleData.append(currentBlendRow(name));
}

void DeleteSampleData(int row) {
    state().sampleData.remove(row);
}

bool AppendSampleFile(const QString& name, QString* message, SampleRefusal* refusal) {
    tell(refusal, SampleRefusal::None);
    QString ignored;
    QString& text = message ? *message : ignored;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        Storage::FileStamp stamp = state().sampleData.reading();
        const DataFileWriter::Written written = DataFileWriter::write(
            kSampleFile, Samples::formatLine(currentBlendRow(name)), Messages::Action::Append, &stamp, &text);
        if (written == DataFileWriter::Written::Yes) {
            state().sampleData.setReading(stamp);
            return true;
        }
        if (written != DataFileWriter::Written::Changed) {
            return false;
        }
        // Another program wrote the file after the name was checked (a second copy
        // may have saved the same name): read it again and check the name anew.
        state().sampleData.forget();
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
    if (state().sampleData.fileUnreadable()) {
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
            state().sampleData.forget();
            const SampleLookup found = LoadSampleData(name, message);
            if (found == kSampleFileUnreadable) {
                return false;
            }
            if (found.status != SampleLookup::Status::Found) {
                tell(refusal, SampleRefusal::SampleGone);
                return false;
            }
        }
        const QString text = Samples::text(state().sampleData, name);
        Storage::FileStamp stamp = state().sampleData.reading();
        const DataFileWriter::Written written =
            DataFileWriter::write(kSampleFile, text, Messages::Action::Rewrite, &stamp, &said);
        if (written == DataFileWriter::Written::Yes) {
            state().sampleData.setReading(stamp);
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
