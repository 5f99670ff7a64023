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

// Where the catalogue is: Loaded with its path, Missing when DataPath finds no
// file, Failed when it cannot be reached. Only then is the old table let go: a
// catalogue out of reach leaves everything in memory as it was.
FileRead locateCatalogue(QString* path) {
    QString unreachable;
    *path = DataPath(kBaseFile, PathMode::File, &unreachable);
    if (!unreachable.isEmpty()) {
        return {FileRead::Failed, unreachable};
    }
    return {path->isEmpty() ? FileRead::Missing : FileRead::Loaded, QString()};
}

// Reads and decodes the catalogue found at path; Missing when it is empty.
FileRead readCatalogueText(const QString& path, QString* text) {
    state().baseSource.changedTo = Storage::FileStamp();
    if (path.isEmpty()) {
        state().baseSource.read = Storage::FileStamp::absent();
        return {FileRead::Missing, QString()};
    }
    FileRead read = readDataFile(kBaseFile, path, text);
    state().baseSource.read = read.stamp;
    return read;
}

void reportChanged(QString* message, bool* changed) {
    if (changed) {
        *changed = true;
    } else {
        *message = Messages::changedMeanwhile(kBaseFile, Messages::Action::Save);
    }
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
    QString path;
    if (FileRead located = locateCatalogue(&path); located.status == FileRead::Failed) {
        return located;
    }
    state().baseData.reset();
    QString text;
    FileRead read = readCatalogueText(path, &text);
    if (read.status != FileRead::Loaded) {
        return read;
    }
    std::vector<BaseTable::Row> rows = Catalogue::registerRows(text);
    *recordCount = static_cast<int>(rows.size()) - 1;
    state().baseData.adopt(std::move(text), std::move(rows));
    return read;
}

FileRead loadCatalogueForPicking(Catalogue::BaseList* list) {
    list->reset();
    QString path;
    if (FileRead located = locateCatalogue(&path); located.status == FileRead::Failed) {
        return located;
    }
    // The previous table goes first, so the two are never in memory together.
    state().baseData.reset();
    QString text;
    FileRead read = readCatalogueText(path, &text);
    if (read.status != FileRead::Loaded) {
        return read;
    }
    Catalogue::PickingRows picking = Catalogue::pickingRows(text);
    state().baseData.adopt(std::move(text), std::move(picking.rows));
    list->reset(state().baseData, std::move(picking.repeats));
    return read;
}

bool saveCatalogue(int recordCount, QString* message, OtherChanges others, bool* changed) {
    message->clear();
    if (changed) {
        *changed = false;
    }
    // The file must still be what the screen read, or the version the user agreed to replace.
    Storage::FileStamp expected = others == OtherChanges::Replace && state().baseSource.changedTo.isKnown()
                                      ? state().baseSource.changedTo
                                      : state().baseSource.read;
    // A first look before anything is asked or written: a catalogue deleted meanwhile
    // is no conflict (nothing of anyone's is lost by saving); a folder in its place
    // is left to the write, which names the obstacle; one out of reach is told.
    if (expected.isKnown()) {
        Storage::FileStamp now;
        Storage::FileSystem::Failure failure;
        switch (expected.compare(DataFullPath(kBaseFile), &now, &failure)) {
            case Storage::FileStamp::Match::Same:
                expected = now;
                break;
            case Storage::FileStamp::Match::Gone:
                expected = Storage::FileStamp::absent();
                break;
            case Storage::FileStamp::Match::Changed:
                state().baseSource.changedTo = now;
                reportChanged(message, changed);
                return false;
            case Storage::FileStamp::Match::Failed:
                if (Storage::FileSystem::outOfReach(failure)) {
                    *message = Messages::unreachable(kBaseFile, failure);
                    return false;
                }
                break;
        }
    }
    const DataFileWriter::Written written =
        DataFileWriter::write(kBaseFile, Catalogue::text(state().baseData, recordCount),
                              Messages::Action::Save, &expected, message);
    if (written == DataFileWriter::Written::Yes) {
        // The table is what the file holds now.
        state().baseSource = {expected, Storage::FileStamp()};
        return true;
    }
    if (written != DataFileWriter::Written::Changed) {
        return false;
    }
    // Saved by another program in the moment of writing: asked about like the rest.
    Storage::FileSystem::Failure ignored;
    expected.compare(DataFullPath(kBaseFile), &state().baseSource.changedTo, &ignored);
    reportChanged(message, changed);
    return false;
}

}  // namespace Module1
