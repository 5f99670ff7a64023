#include "data/SampleStore.h"

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/blend/Blend.h"
#include "data/format/QuotedLines.h"
#include "data/storage/FileStamp.h"

namespace Module1 {

struct SampleStore::Reading {
    // What the rows were read from (and written to since): the table is used for
    // the file again only while the file is still that (FileStamp).
    Storage::FileStamp stamp;
    // Set while the last reading of the sample file failed: a table made present
    // after that (by adding a sample) does not hold the file's samples, so the file
    // must not be rewritten from it.
    bool fileUnreadable = false;
};

namespace {

SampleRow blendRow(const QString& name, const Blend& blend) {
    SampleRow row;
    row[kRecipeNameCell] = name;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        row[slotCodeCell(slot)] = blend.ChoiceCode(slot);
    }
    return row;
}

// A write that finds the file changed reads the table again and tries once more;
// a file that changes under every try is left to the user.
constexpr int kWriteAttempts = 3;

SampleLookup unreadable(QString message) {
    return {{LookupStatus::Unreadable, std::move(message), std::nullopt}, 0};
}

}  // namespace

SampleStore::SampleStore(const DataFolder& folder) : folder_(folder), reading_(std::make_unique<Reading>()) {}

SampleStore::~SampleStore() = default;

void SampleStore::readTable(QString text) {
    emit tableAboutToChange();
    table_.read(std::move(text));
    emit tableChanged();
}

void SampleStore::forgetTable() {
    emit tableAboutToChange();
    table_.forget();
    emit tableChanged();
}

QStringList SampleStore::names() const {
    QStringList all;
    all.reserve(table_.rowCount());
    for (int row = 1; row <= table_.rowCount(); ++row) {
        all.append(table_(kRecipeNameCell, row));
    }
    return all;
}

// Whether the table still holds what the sample file holds. Out of reach (a disk
// pulled out), nothing may be shown or written from the table until it is back.
SampleStore::TableHolds SampleStore::tableHoldsTheFile() {
    const Storage::FileStamp& stamp = reading_->stamp;
    if (!stamp.isKnown()) {
        return {Holds::No};
    }
    Storage::FileStamp now;
    Storage::FileSystem::Failure failure;
    switch (stamp.compare(folder_.disk(), folder_.fullPath(kSampleFile), &now, &failure)) {
        case Storage::FileStamp::Match::Same:
            reading_->stamp = now;
            return {Holds::Yes};
        case Storage::FileStamp::Match::Changed:
        case Storage::FileStamp::Match::Gone:
            break;
        case Storage::FileStamp::Match::Failed:
            if (!Storage::FileSystem::outOfReach(failure)) {
                return {Holds::CannotTell};
            }
            return {Holds::Unreachable, Messages::unreachable(kSampleFile, failure)};
    }
    return {Holds::No};
}

SampleLookup SampleStore::LoadSampleData(const QString& name, const Consent& consent) {
    // A file that cannot be looked at (a folder in its place) keeps the table: the
    // next write names the obstacle. One out of reach keeps it too, unused.
    if (table_.present()) {
        TableHolds holds = tableHoldsTheFile();
        switch (holds.status) {
            case Holds::No:
                forgetTable();
                break;
            case Holds::Unreachable:
                return unreadable(std::move(holds.message));
            case Holds::Yes:
            case Holds::CannotTell:
                break;
        }
    }
    if (!table_.present()) {
        const DataPathAnswer found = folder_.DataPath(kSampleFile, PathMode::File);
        if (found.status == PathStatus::Unreachable) {
            // Nothing is known of the file now; what was known stays for when it is back.
            return unreadable(found.message);
        }
        if (found.path.isEmpty()) {
            reading_->stamp = Storage::FileStamp::absent();
            return kNoSampleFile;
        }
        QString text;
        FileRead read =
            readDataFile(folder_.disk(), kSampleFile, found.path, consent, &text, &reading_->stamp);
        switch (read.status) {
            case FileRead::Status::Missing:
                return kNoSampleFile;
            case FileRead::Status::NeedsAnswer:
                return {{LookupStatus::NeedsAnswer, QString(), std::move(read.ask)}, 0};
            case FileRead::Status::Failed:
                reading_->fileUnreadable = true;
                return unreadable(std::move(read.message));
            case FileRead::Status::Loaded:
                break;
        }
        reading_->fileUnreadable = false;
        readTable(std::move(text));
    }
    const int row = name.isEmpty() || !table_.present() ? 0 : table_.find(name);
    return row >= 1 ? SampleLookup::found(row) : kSampleNotFound;
}

void SampleStore::AddSampleData(const QString& name, const Blend& blend) {
    const int row = table_.rowCount() + 1;
    emit rowAboutToBeAdded(row);
    table_.append(blendRow(name, blend));
    emit rowAdded(row);
}

void SampleStore::DeleteSampleData(int row) {
    emit rowAboutToBeRemoved(row);
    table_.remove(row);
    emit rowRemoved(row);
}

WriteResult SampleStore::AppendSampleFile(const QString& name, const Blend& blend, const Consent& consent) {
    for (int attempt = 0;; ++attempt) {
        Storage::FileStamp stamp = reading_->stamp;
        WriteResult result = DataFileWriter::append(
            folder_, kSampleFile, Samples::formatLine(blendRow(name, blend)), consent, &stamp);
        if (result.written()) {
            reading_->stamp = stamp;
        }
        if (result.status != WriteStatus::Changed || attempt + 1 == kWriteAttempts) {
            return result;
        }
        // Another program wrote the file after the name was checked (a second copy
        // may have saved the same name): read it again and check the name anew.
        forgetTable();
        SampleLookup found = LoadSampleData(name, consent);
        if (found.status == SampleLookup::Status::NeedsAnswer) {
            return WriteResult::asking(*found.ask);
        }
        if (found.status == SampleLookup::Status::Unreadable) {
            return {WriteStatus::Failed, std::move(found.message)};
        }
        if (found.status == SampleLookup::Status::Found) {
            return {WriteStatus::NameTaken, QString()};
        }
    }
}

WriteResult SampleStore::RewriteSampleFile(const QString& name, const Consent& consent) {
    if (reading_->fileUnreadable) {
        return {WriteStatus::Failed,
                Messages::refused(kSampleFile, Messages::Action::Rewrite, Messages::samplesNotKnown())};
    }
    for (int attempt = 0;; ++attempt) {
        // Never written from a table older than the file: every sample another
        // program wrote since must stay.
        TableHolds holds = tableHoldsTheFile();
        if (holds.status == Holds::Unreachable) {
            return {WriteStatus::Failed, std::move(holds.message)};
        }
        if (holds.status == Holds::No) {
            forgetTable();
            SampleLookup found = LoadSampleData(name, consent);
            if (found.status == SampleLookup::Status::NeedsAnswer) {
                return WriteResult::asking(*found.ask);
            }
            if (found.status == SampleLookup::Status::Unreadable) {
                return {WriteStatus::Failed, std::move(found.message)};
            }
            if (found.status != SampleLookup::Status::Found) {
                return {WriteStatus::SampleGone, QString()};
            }
        }
        Storage::FileStamp stamp = reading_->stamp;
        WriteResult result = DataFileWriter::replace(folder_, kSampleFile, Samples::text(table_, name),
                                                     Messages::Action::Rewrite, consent, &stamp);
        if (result.written()) {
            reading_->stamp = stamp;
        }
        if (result.status != WriteStatus::Changed || attempt + 1 == kWriteAttempts) {
            return result;
        }
    }
}

WriteResult SampleStore::save(const QString& name, const Blend& blend, const Consent& consent) {
    // The row goes into a table that holds the file. A file never looked at is read
    // first, and the name looked up in it; one read before is compared with that
    // reading in the moment of writing (AppendSampleFile), and read again there
    // when another program wrote it.
    if (!reading_->stamp.isKnown()) {
        SampleLookup found = LoadSampleData(name, consent);
        switch (found.status) {
            case SampleLookup::Status::NeedsAnswer:
                return WriteResult::asking(*found.ask);
            case SampleLookup::Status::Unreadable:
                return {WriteStatus::Failed, std::move(found.message)};
            case SampleLookup::Status::Found:
                return {WriteStatus::NameTaken, QString()};
            case SampleLookup::Status::NotFound:
            case SampleLookup::Status::NoFile:
                break;
        }
    }
    WriteResult appended = AppendSampleFile(name, blend, consent);
    if (appended.written()) {
        AddSampleData(name, blend);
    }
    return appended;
}

WriteResult SampleStore::remove(const QString& name, const Consent& consent) {
    WriteResult rewritten = RewriteSampleFile(name, consent);
    if (rewritten.written()) {
        // The file has lost every line of the name, so the table loses every row of
        // it: a row left over would offer a sample the file no longer holds, and
        // write it back with the next rewrite.
        for (int row = table_.find(name); row >= 1; row = table_.find(name)) {
            DeleteSampleData(row);
        }
    }
    return rewritten;
}

}  // namespace Module1
