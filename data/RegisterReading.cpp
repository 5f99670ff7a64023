#include "data/RegisterReading.h"

#include "data/BaseCatalogue.h"
#include "data/CatalogueSource.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/blend/BaseCode.h"

namespace Module1 {

RegisterReading::RegisterReading(const DataFolder& folder, BaseTable table, std::unique_ptr<Source> source)
    : CatalogueReading(std::move(table)), folder_(folder), source_(std::move(source)) {}

RegisterReading::~RegisterReading() = default;

void RegisterReading::store(int record, const BaseRecord& fields) {
    for (int field = 1; field <= kFieldCount; ++field) {
        table_.set(field, record, fields[static_cast<std::size_t>(field)]);
    }
}

void RegisterReading::setRecord(int record, const BaseRecord& fields) {
    store(record, fields);
    emit recordChanged(record);
}

int RegisterReading::addRecord(const BaseRecord& fields) {
    const int record = recordCount() + 1;
    emit recordAboutToBeAdded(record);
    table_.appendRecord();
    store(record, fields);
    emit recordAdded(record);
    return record;
}

QString RegisterReading::listEntry(int record) const {
    QString entry = QString::number(record);
    entry += QStringLiteral("  ");
    entry += table_.view(1, record);
    return entry;
}

CodeProblem RegisterReading::codeProblem(const QString& code, int recNo) const {
    if (!hasRegisterColour(code)) {
        return CodeProblem::Colour;
    }
    for (int record = 1; record <= recordCount(); ++record) {
        if (record != recNo && listEntry(record).contains(code, Qt::CaseSensitive)) {
            return CodeProblem::Duplicate;
        }
    }
    return CodeProblem::None;
}

WriteResult RegisterReading::save(const Consent& consent) {
    Source& source = *source_;
    const std::optional<bool> replace = consent.answerTo(Question::ReplaceChangedCatalogue);
    // Another program's version is replaced only when the user agreed to; not
    // replaced, nothing is written.
    const auto changed = [&replace]() -> WriteResult {
        if (replace == false) {
            return {WriteStatus::Declined, QString()};
        }
        return WriteResult::asking({Question::ReplaceChangedCatalogue, kBaseFile});
    };
    // The file must still be what the screen read, or the version the user agreed to replace.
    Storage::FileStamp expected =
        replace == true && source.changedTo.isKnown() ? source.changedTo : source.read;
    // A first look before anything is asked or written: a catalogue deleted meanwhile
    // is no conflict (nothing of anyone's is lost by saving); a folder in its place
    // is left to the write, which names the obstacle; one out of reach is told.
    const QString path = folder_.fullPath(kBaseFile);
    if (expected.isKnown()) {
        Storage::FileStamp now;
        Storage::FileSystem::Failure failure;
        switch (expected.compare(folder_.disk(), path, &now, &failure)) {
            case Storage::FileStamp::Match::Same:
                expected = now;
                break;
            case Storage::FileStamp::Match::Gone:
                expected = Storage::FileStamp::absent();
                break;
            case Storage::FileStamp::Match::Changed:
                source.changedTo = now;
                return changed();
            case Storage::FileStamp::Match::Failed:
                if (Storage::FileSystem::outOfReach(failure)) {
                    return {WriteStatus::Failed, Messages::unreachable(kBaseFile, failure)};
                }
                break;
        }
    }
    WriteResult result = DataFileWriter::replace(folder_, kBaseFile, Catalogue::text(table_),
                                                 Messages::Action::Save, consent, &expected);
    if (result.written()) {
        // The table is what the file holds now.
        source = {expected, Storage::FileStamp()};
    } else if (result.status == WriteStatus::Changed) {
        // Saved by another program in the moment of writing: asked about like the rest.
        Storage::FileSystem::Failure ignored;
        expected.compare(folder_.disk(), path, &source.changedTo, &ignored);
        return changed();
    }
    return result;
}

}  // namespace Module1
