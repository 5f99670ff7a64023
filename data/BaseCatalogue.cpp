#include "data/BaseCatalogue.h"

#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/Module1.h"
#include "data/catalogue/CatalogueRows.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"
#include "data/storage/FileStamp.h"

#include <utility>

namespace Module1 {
namespace {

// The reading both screens share. DataPath finds the catalogue first: one that
// cannot be reached leaves everything in memory as it was (Failed). Only then does
// the old table go, so that the two are never in memory together, and the text is
// read, what it was read from remembered. A missing file is Missing.
FileRead readCatalogue(QString* text) {
    QString unreachable;
    const QString path = DataPath(kBaseFile, PathMode::File, &unreachable);
    if (!unreachable.isEmpty()) {
        return {FileRead::Status::Failed, unreachable};
    }
    state().baseData.reset();
    BaseFileReading& source = state().baseSource;
    source.changedTo = Storage::FileStamp();
    if (path.isEmpty()) {
        source.read = Storage::FileStamp::absent();
        return {FileRead::Status::Missing, QString()};
    }
    FileRead read = readDataFile(kBaseFile, path, text);
    source.read = read.stamp;
    return read;
}

}  // namespace

namespace Catalogue {

QString text(const BaseTable& table, int recordCount) {
    return QuotedLines::lines<kFieldCount>(recordCount, [&table](int record, auto& fields) {
        for (int field = 1; field <= kFieldCount; ++field) {
            fields[static_cast<std::size_t>(field) - 1] = table.view(field, record);
        }
        return true;
    });
}

bool format(const BaseTable& table, int recordCount, QByteArray* bytes) {
    return Storage::Cp932::encode(text(table, recordCount), bytes);
}

}  // namespace Catalogue

FileRead loadCatalogueForRegister(int* recordCount) {
    *recordCount = 0;
    QString text;
    FileRead read = readCatalogue(&text);
    if (read.status != FileRead::Status::Loaded) {
        return read;
    }
    std::vector<BaseTable::Row> rows = Catalogue::registerRows(text);
    *recordCount = static_cast<int>(rows.size()) - 1;
    state().baseData.adopt(std::move(text), std::move(rows));
    return read;
}

FileRead loadCatalogueForPicking(Catalogue::BaseList* list) {
    list->reset();
    QString text;
    FileRead read = readCatalogue(&text);
    if (read.status != FileRead::Status::Loaded) {
        return read;
    }
    Catalogue::PickingRows picking = Catalogue::pickingRows(text);
    state().baseData.adopt(std::move(text), std::move(picking.rows));
    list->reset(state().baseData, std::move(picking.repeats));
    return read;
}

WriteResult saveCatalogue(int recordCount, OtherChanges others) {
    BaseFileReading& source = state().baseSource;
    // The file must still be what the screen read, or the version the user agreed to replace.
    Storage::FileStamp expected =
        others == OtherChanges::Replace && source.changedTo.isKnown() ? source.changedTo : source.read;
    // A first look before anything is asked or written: a catalogue deleted meanwhile
    // is no conflict (nothing of anyone's is lost by saving); a folder in its place
    // is left to the write, which names the obstacle; one out of reach is told.
    if (expected.isKnown()) {
        Storage::FileStamp now;
        Storage::FileSystem::Failure failure;
        switch (expected.compare(dataFullPath(kBaseFile), &now, &failure)) {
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
    WriteResult result = DataFileWriter::replace(kBaseFile, Catalogue::text(state().baseData, recordCount),
                                                 Messages::Action::Save, &expected);
    if (result.written()) {
        // The table is what the file holds now.
        source = {expected, Storage::FileStamp()};
    } else if (result.status == WriteStatus::Changed) {
        // Saved by another program in the moment of writing: asked about like the rest.
        Storage::FileSystem::Failure ignored;
        expected.compare(dataFullPath(kBaseFile), &source.changedTo, &ignored);
    }
    return result;
}

}  // namespace Module1
