#include "data/BaseCatalogue.h"

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/blend/Blend.h"
#include "data/catalogue/CatalogueRows.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"
#include "data/storage/FileStamp.h"

#include <utility>

namespace Module1 {

// What the base table was read from, so that "Save and End" writes over nothing
// another program saved since; and the version a save last found instead, which the
// user may agree to replace. Both readings set them.
struct BaseCatalogue::Source {
    Storage::FileStamp read;
    Storage::FileStamp changedTo;
};

namespace Catalogue {

QString text(const BaseTable& table) {
    return QuotedLines::lines<kFieldCount>(table.recordCount(), [&table](int record, auto& fields) {
        for (int field = 1; field <= kFieldCount; ++field) {
            fields[static_cast<std::size_t>(field) - 1] = table.view(field, record);
        }
        return true;
    });
}

bool format(const BaseTable& table, QByteArray* bytes) {
    return Storage::Cp932::encode(text(table), bytes);
}

}  // namespace Catalogue

BaseCatalogue::BaseCatalogue(const DataFolder& folder)
    : folder_(folder), source_(std::make_unique<Source>()) {}

BaseCatalogue::~BaseCatalogue() = default;

// The reading both screens share. DataPath finds the catalogue first: one that
// cannot be reached leaves everything in memory as it was (Failed). Only then does
// the old table go, so that the two are never in memory together, and the text is
// read, what it was read from remembered. A missing file is Missing.
FileRead BaseCatalogue::read(const Consent& consent, QString* text) {
    const DataPathAnswer found = folder_.DataPath(kBaseFile, PathMode::File);
    if (!found.unreachable.isEmpty()) {
        return {FileRead::Status::Failed, found.unreachable};
    }
    table_.reset();
    list_ = Catalogue::BaseList();
    reading_ = Reading::None;
    source_->changedTo = Storage::FileStamp();
    if (found.path.isEmpty()) {
        source_->read = Storage::FileStamp::absent();
        return {FileRead::Status::Missing, QString()};
    }
    return readDataFile(kBaseFile, found.path, consent, text, &source_->read);
}

FileRead BaseCatalogue::loadForRegister(const Consent& consent) {
    QString text;
    FileRead read = this->read(consent, &text);
    if (read.status == FileRead::Status::Loaded) {
        std::vector<BaseTable::Row> rows = Catalogue::registerRows(text);
        table_.adopt(std::move(text), std::move(rows));
    }
    if (read.status == FileRead::Status::Loaded || read.status == FileRead::Status::Missing) {
        reading_ = Reading::Register;
    }
    return read;
}

FileRead BaseCatalogue::loadForPicking(const Consent& consent) {
    QString text;
    FileRead read = this->read(consent, &text);
    if (read.status == FileRead::Status::Loaded) {
        Catalogue::PickingRows picking = Catalogue::pickingRows(text);
        table_.adopt(std::move(text), std::move(picking.rows));
        list_ = Catalogue::BaseList(table_.recordCount(), std::move(picking.repeats));
    }
    if (read.status == FileRead::Status::Loaded || read.status == FileRead::Status::Missing) {
        reading_ = Reading::Picking;
    }
    return read;
}

void BaseCatalogue::setRecord(int record, const BaseRecord& fields) {
    Q_ASSERT(reading_ == Reading::Register);
    for (int field = 1; field <= kFieldCount; ++field) {
        table_.set(field, record, fields[static_cast<std::size_t>(field)]);
    }
}

int BaseCatalogue::addRecord(const BaseRecord& fields) {
    const int record = table_.appendRecord();
    setRecord(record, fields);
    return record;
}

int BaseCatalogue::listCount() const {
    return reading_ == Reading::Picking ? list_.count() : 0;
}

QStringView BaseCatalogue::listEntry(int position) const {
    if (position < 0 || position >= listCount()) {
        return {};
    }
    return table_.view(1, list_.recordShownAt(position));
}

int BaseCatalogue::FindBaseRow(const QString& code) const {
    return reading_ == Reading::Picking ? findBaseRow(table_, code) : 0;
}

WriteResult BaseCatalogue::save(OtherChanges others, const Consent& consent) {
    if (reading_ != Reading::Register) {
        // Only the register screen's reading is the catalogue in file order: writing
        // another would reorder or lose records.
        return {WriteStatus::Failed,
                Messages::refused(kBaseFile, Messages::Action::Save, Messages::notRead())};
    }
    Source& source = *source_;
    // The file must still be what the screen read, or the version the user agreed to replace.
    Storage::FileStamp expected =
        others == OtherChanges::Replace && source.changedTo.isKnown() ? source.changedTo : source.read;
    // A first look before anything is asked or written: a catalogue deleted meanwhile
    // is no conflict (nothing of anyone's is lost by saving); a folder in its place
    // is left to the write, which names the obstacle; one out of reach is told.
    const QString path = folder_.fullPath(kBaseFile);
    if (expected.isKnown()) {
        Storage::FileStamp now;
        Storage::FileSystem::Failure failure;
        switch (expected.compare(path, &now, &failure)) {
            case Storage::FileStamp::Match::Same:
                expected = now;
                break;
            case Storage::FileStamp::Match::Gone:
                expected = Storage::FileStamp::absent();
                break;
            case Storage::FileStamp::Match::Changed:
                source.changedTo = now;
                return {WriteStatus::Changed, Messages::changedMeanwhile(kBaseFile, Messages::Action::Save)};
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
        expected.compare(path, &source.changedTo, &ignored);
    }
    return result;
}

}  // namespace Module1
