#pragma once

#include "data/DataFile.h"
#include "data/WriteResult.h"
#include "data/blend/BaseTable.h"
#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/CatalogueRows.h"
#include "data/storage/FileStamp.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace Module1 {

// The register screen's reading: every record in file order as BaseData records
// 1 to n. A missing file, or one without records, gives n = 0. A failed reading
// (readDataFile) leaves the table empty.
FileRead loadCatalogueForRegister(int* recordCount);

// The picking screen's reading: the base list, its codes ascending ignoring case
// (equal ones in file order), and BaseData with record r holding the record whose
// code stands at position r - 1 of that list.
FileRead loadCatalogueForPicking(Catalogue::BaseList* list);

// What "Save and End" does with a catalogue that another program saved after the
// register screen read it.
enum class OtherChanges {
    Keep,     // writes nothing over them
    Replace,  // the user agreed to replace them: the version last found changed, and only that one
};

// "Save and End": writes BaseData records 1 to recordCount as the catalogue file,
// replacing the old file (kept as a backup) only once the new one is on the disk.
//
// The file must still be the one the register screen read (a catalogue deleted
// meanwhile is no conflict). When another program saved it since, nothing is
// written (WriteStatus::Changed); a call with OtherChanges::Replace then replaces
// that version, unless it changed again.
WriteResult saveCatalogue(int recordCount, OtherChanges others = OtherChanges::Keep);

// The pure steps of the above, for tests and fuzzing.
namespace Catalogue {

// The file's text for records 1 to recordCount.
QString text(const BaseTable& table, int recordCount);
// The same as the file's bytes. False when a text holds a character code page 932
// cannot store.
bool format(const BaseTable& table, int recordCount, QByteArray* bytes);

}  // namespace Catalogue
}  // namespace Module1
