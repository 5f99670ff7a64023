/*
 * Loads the catalogue file into one of the two readings, and turns a table back into the file's
 * text and bytes. Both loads share one path: load() announces the change, read() drops the old
 * readings and fetches the text with its stamp, and a lambda builds the new reading from the
 * result. The text is moved from step to step, so each step must take what it needs from it before
 * passing it on.
 */
#include "data/BaseCatalogue.h"

#include "data/CatalogueSource.h"
#include "data/DataFile.h"
#include "data/DataPath.h"
#include "data/catalogue/CatalogueRows.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"

#include <QScopeGuard>

#include <utility>

namespace Module1 {

namespace Catalogue {

QString text(const BaseTable& table) {
    return QuotedLines::lines<kFieldCount>(table.recordCount(), [&table](int record, auto& fields) {
        for (int field = 1; field <= kFieldCount; ++field) {
            // Fields count from 1 in the table but from 0 in the array: field 1 goes to fields[0].
            fields[static_cast<std::size_t>(field) - 1] = table.view(field, record);
        }
        return true;
    });
}

bool format(const BaseTable& table, QByteArray* bytes) {
    return Storage::Cp932::encode(text(table), bytes);
}

}  // namespace Catalogue

struct BaseCatalogue::Read {
    FileRead result;
    QString text;
    Storage::FileStamp stamp;  // what the text was read from
};

BaseCatalogue::BaseCatalogue(const DataFolder& folder) : folder_(folder) {}

BaseCatalogue::~BaseCatalogue() = default;

// DataPath finds the catalogue first: one that cannot be reached leaves everything
// in memory as it was. Only then does the old reading go, so that two are never in
// memory together, and the text is read, what it was read from remembered. A
// missing file is Missing.
BaseCatalogue::Read BaseCatalogue::read(const Consent& consent) {
    Read read;
    const DataPathAnswer found = folder_.DataPath(kBaseFile, PathMode::File);
    if (found.status == PathStatus::Unreachable) {
        read.result = {FileRead::Status::Failed, found.message};
        return read;
    }
    // Pointers got earlier from forRegister() or forPicking() dangle from here on, even if the
    // read below then fails or asks for consent.
    register_.reset();
    picking_.reset();
    if (found.path.isEmpty()) {
        read.stamp = Storage::FileStamp::absent();
        read.result = {FileRead::Status::Missing, QString()};
        return read;
    }
    read.result = readDataFile(folder_.disk(), kBaseFile, found.path, consent, &read.text, &read.stamp);
    return read;
}

template <class Make>
FileRead BaseCatalogue::load(const Consent& consent, Make make) {
    emit readingAboutToChange();
    // Runs on every way out of load(), after make has stored the new reading, and also when an
    // unreachable file left the old one in place.
    const auto told = qScopeGuard([this] { emit readingChanged(); });
    Read read = this->read(consent);
    const FileRead::Status status = read.result.status;
    if (status == FileRead::Status::Loaded || status == FileRead::Status::Missing) {
        make(read);
    }
    return read.result;
}

FileRead BaseCatalogue::loadForRegister(const Consent& consent) {
    return load(consent, [this](Read& read) {
        BaseTable table;
        if (read.result.status == FileRead::Status::Loaded) {
            // A statement of its own: as an argument beside the moved text, the rows could be
            // worked out after the text had gone.
            std::vector<BaseTable::Row> rows = Catalogue::registerRows(read.text);
            table.adopt(std::move(read.text), std::move(rows));
        }
        auto source = std::make_unique<RegisterReading::Source>();
        source->read = read.stamp;
        register_ = std::make_unique<RegisterReading>(folder_, std::move(table), std::move(source));
    });
}

FileRead BaseCatalogue::loadForPicking(const Consent& consent) {
    return load(consent, [this](Read& read) {
        BaseTable table;
        Catalogue::BaseList list;
        if (read.result.status == FileRead::Status::Loaded) {
            Catalogue::PickingRows picking = Catalogue::pickingRows(read.text);
            table.adopt(std::move(read.text), std::move(picking.rows));
            // The count is right only after adopt() has filled the table, and must be taken before
            // the table is moved below.
            list = Catalogue::BaseList(table.recordCount(), std::move(picking.repeats));
        }
        picking_ = std::make_unique<PickingReading>(std::move(table), std::move(list));
    });
}

}  // namespace Module1
