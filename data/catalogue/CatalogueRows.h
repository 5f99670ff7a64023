#pragma once

#include "data/blend/BaseTable.h"
#include "data/catalogue/BaseList.h"

#include <QStringList>
#include <QStringView>

#include <vector>

// The catalogue file's text as the base table's rows: the spans of every record's
// fields in the text, rows[0] being row 0.
namespace Module1::Catalogue {

// The register screen's records: one a line in file order, quotes protecting
// commas, six fields at most (missing ones empty); blank lines are skipped.
std::vector<BaseTable::Row> registerRows(QStringView text);

// The picking screen's records in list order: sorted by code ignoring case, equal
// ones in file order; a row's code is its list entry, except for the later lines
// of a code merged into its first (repeats). The fields of a line are
// read like the register screen reads them, so an element holding a comma arrives
// whole and in its place; a code on several lines is one base (mergeDuplicates).
struct PickingRows {
    std::vector<BaseTable::Row> rows;  // rows[0] is row 0
    BaseList::Repeats repeats;         // the list entries of merged lines
};
PickingRows pickingRows(QStringView text);

// The same as records, for tests and fuzzing.
std::vector<BaseRecord> parseRegister(QStringView text);
struct Picking {
    QStringList codes;             // sorted: the list's entries
    std::vector<BaseRecord> rows;  // rows[0] empty; rows[r] belongs to codes[r - 1]
};
Picking parsePicking(QStringView text);

}  // namespace Module1::Catalogue
