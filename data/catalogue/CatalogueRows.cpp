#include "data/catalogue/CatalogueRows.h"

#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/DuplicateMerge.h"
#include "data/format/QuotedLines.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Module1::Catalogue {
namespace {

// Room for every record at once, counted first: a growing array copied the rows
// over and over and, at its last doubling, held them three times over while a
// large catalogue loaded. Line feeds end the records of every file the program or
// a spreadsheet writes; a file whose lines end in CR alone only grows the arrays.
std::size_t recordsAtMost(QStringView text) {
    std::size_t total = 0;
    const char16_t* p = text.utf16();
    for (qsizetype left = text.size(); left > 0;) {
        // Counted in blocks into a small number, which the compiler keeps in vector lanes.
        const qsizetype block = std::min<qsizetype>(left, qsizetype(1) << 16);
        std::uint32_t feeds = 0;
        for (qsizetype i = 0; i < block; ++i) {
            feeds += p[i] == u'\n' ? 1u : 0u;
        }
        total += feeds;
        p += block;
        left -= block;
    }
    return total + 1;
}

// Rows 1 to n in the order: row position + 1 is the row that was at
// order[position] + 1. Copied into a second array rather than moved in place:
// following the permutation's cycles made every step wait for the one before,
// where a copy reads its rows independently.
std::vector<BaseTable::Row> inOrder(const std::vector<int>& order, const std::vector<BaseTable::Row>& rows) {
    std::vector<BaseTable::Row> ordered;
    ordered.reserve(order.size() + 1);
    ordered.emplace_back();
    for (int index : order) {
        ordered.push_back(rows[static_cast<std::size_t>(index) + 1]);
    }
    return ordered;
}

}  // namespace

std::vector<BaseTable::Row> registerRows(QStringView text) {
    std::vector<BaseTable::Row> rows(1);
    rows.reserve(recordsAtMost(text) + 1);
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(
        text, [&rows](const BaseTable::Row& record, int) { rows.push_back(record); });
    return rows;
}

PickingRows pickingRows(QStringView text) {
    // rows[0] is row 0; line i of the file (counting the records from 0) is first
    // rows[i + 1], until the rows are put into list order.
    PickingRows result;
    std::vector<BaseTable::Row>& rows = result.rows;
    std::vector<int> fieldCounts;
    std::vector<QStringView> codes;
    const std::size_t most = recordsAtMost(text);
    rows.reserve(most + 1);
    fieldCounts.reserve(most);
    codes.reserve(most);
    rows.emplace_back();
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(
        text, [&](const BaseTable::Row& record, int count) {
            rows.push_back(record);
            fieldCounts.push_back(count);
            codes.push_back(text.sliced(record[1].offset, record[1].length));
        });
    const std::size_t n = codes.size();
    const SortedCodes sorted = sortIgnoringCase(codes);
    const auto merged = mergeDuplicates(sorted, codes, fieldCounts, &rows);
    codes = {};
    fieldCounts = {};
    rows = inOrder(sorted.order, rows);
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
    const BaseList list(table.recordCount(), std::move(picking.repeats));
    for (int position = 0; position < list.count(); ++position) {
        result.codes.append(table(1, list.recordShownAt(position)));
    }
    result.rows = table.records();
    return result;
}

}  // namespace Module1::Catalogue
