#include "data/catalogue/CatalogueRows.h"

#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/DuplicateMerge.h"
#include "data/format/QuotedLines.h"

namespace Module1::Catalogue {

std::vector<BaseTable::Row> registerRows(QStringView text) {
    std::vector<BaseTable::Row> rows(1);
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(
        text, [&rows](const BaseTable::Row& record, int) { rows.push_back(record); });
    return rows;
}

std::vector<BaseTable::Row> pickingRows(QStringView text, QStringList* sortedCodes) {
    // lines[0] is row 0; line i of the file (counting the records from 0) is lines[i + 1].
    std::vector<BaseTable::Row> lines(1);
    std::vector<int> fieldCounts;
    QuotedLines::forEachRecord<BaseTable::Row, kFieldCount>(text,
                                                            [&](const BaseTable::Row& record, int count) {
                                                                lines.push_back(record);
                                                                fieldCounts.push_back(count);
                                                            });
    const std::size_t n = fieldCounts.size();

    // The list needs a string per code anyway; the sort reads the same strings.
    std::vector<QString> fileCodes;
    fileCodes.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        fileCodes.push_back(text.sliced(lines[i][1].offset, lines[i][1].length).toString());
    }
    std::vector<const QString*> codes;
    codes.reserve(n);
    for (const QString& code : fileCodes) {
        codes.push_back(&code);
    }
    const SortedCodes sorted = sortIgnoringCase(codes);
    codes.clear();

    QStringList& result = *sortedCodes;
    result.clear();
    result.reserve(static_cast<qsizetype>(n));
    for (int index : sorted.order) {
        result.append(fileCodes[static_cast<std::size_t>(index)]);
    }
    fileCodes.clear();

    mergeDuplicates(sorted, result, fieldCounts, &lines);

    // Row position + 1 takes the record of line order[position].
    std::vector<BaseTable::Row> rows;
    rows.reserve(n + 1);
    rows.emplace_back();
    for (int index : sorted.order) {
        rows.push_back(lines[static_cast<std::size_t>(index) + 1]);
    }
    return rows;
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
    BaseTable table;
    table.adopt(text.toString(), pickingRows(text, &result.codes));
    result.rows = table.records();
    return result;
}

}  // namespace Module1::Catalogue
