#pragma once

#include "data/blend/BaseTable.h"
#include "data/catalogue/CaseBlindSort.h"

#include <QStringView>

#include <utility>
#include <vector>

namespace Module1::Catalogue {

// The picking screen finds a base by the first list entry equal to its code, so a
// code on more than one line of the file is one base: each later line of the code
// writes the fields it has over the record of the first one, in file order, and
// its own row is left empty. Gives each such line with the line it was merged into.
//
// lines[i + 1] is the record of the file's line i (counting the records from 0),
// codes[i] its code and fieldCounts[i] its number of fields; sorted orders the codes.
std::vector<std::pair<std::size_t, std::size_t>> mergeDuplicates(const SortedCodes& sorted,
                                                                 const std::vector<QStringView>& codes,
                                                                 const std::vector<int>& fieldCounts,
                                                                 std::vector<BaseTable::Row>* lines);

}  // namespace Module1::Catalogue
