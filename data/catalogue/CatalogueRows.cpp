#include "data/catalogue/CatalogueRows.h"

#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/DuplicateMerge.h"
#include "data/format/QuotedLines.h"

#include <algorithm>
#include <utility>

namespace Module1::Catalogue {

std::vector<BaseTable::Row> registerRows(QStringView text) {
    std::vector<BaseTable::Row> rows(1);
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(
        text, [&rows](const BaseTable::Row& record, int) { rows.push_back(record); });
    return rows;
}

PickingRows pickingRows(QStringView text) {
    // lines[0] is row 0; line i of the file (counting the records from 0) is lines[i + 1].
    std::vector<BaseTable::Row> lines(1);
    std::vector<int> fieldCounts;
    std::vector<QStringView> codes;
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(
        text, [&](const BaseTable::Row& record, int count) {
            lines.push_back(record);
            fieldCounts.push_back(count);
            codes.push_back(text.sliced(record[1].offset, record[1].length));
        });
    const std::size_t n = fieldCounts.size();
    const SortedCodes sorted = sortIgnoringCase(codes);
    const auto merged = mergeDuplicates(sorted, codes, fieldCounts, &lines);

    // Row position + 1 takes the record of line order[position].
    PickingRows result;
    result.rows.reserve(n + 1);
    result.rows.emplace_back();
    for (int index : sorted.order) {
        result.rows.push_back(lines[static_cast<std::size_t>(index) + 1]);
    }
    if (!merged.empty()) {
        std::vector<int> recordOfLine(n + 1);
        for (std::size_t position = 0; position < n; ++position) {
            recordOfLine[static_cast<std::size_t>(sorted.order[position]) + 1] =
                static_cast<int>(position) + 1;
        }
        for (const auto& [line, into] : merged) {
            result.repeats.emplace_back(recordOfLine[line], recordOfLine[into]);
        }
        std::sort(result.repeats.begin(), result.repeats.end());
    }
    return result;
}

std::vector<BaseRecord> parseRegister(QStringView text) {
    BaseTable table;
    table.adopt(text.toString(), registerRows(text));
    std::vector<BaseRecord> records = table.records();
    records.erase(records.begin());
    return records;
}

Picking parsePicking(QStringView text) {
    Picking result;
    PickingRows picking = pickingRows(text);
    BaseTable table;
    table.adopt(text.toString(), std::move(picking.rows));
    BaseList list;
    list.reset(table, std::move(picking.repeats));
    result.codes = list.entries();
    result.rows = table.records();
    return result;
}

}  // namespace Module1::Catalogue
