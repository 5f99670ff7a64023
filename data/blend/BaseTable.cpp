/*
 * Keeps the catalogue's records in a span table whose row 0 is a blank placeholder, so a record
 * number is its row index without conversion.
 */
#include "data/blend/BaseTable.h"

#include <utility>

namespace Module1 {

void BaseTable::reset(int count) {
    cells_.reset(count + 1);
}

void BaseTable::adopt(QString text, std::vector<Row> rows) {
    // Even an empty catalogue needs row 0: without it recordCount() would be -1 and rows[0] below
    // out of bounds.
    if (rows.empty()) {
        rows.resize(1);
    }
    rows[0] = Row{};
    cells_.adopt(std::move(text), std::move(rows));
}

int BaseTable::appendRecord() {
    cells_.appendRow();
    return recordCount();
}

BaseRecord BaseTable::record(int record) const {
    BaseRecord fields;
    for (int field = 0; field <= kFieldCount; ++field) {
        fields[static_cast<std::size_t>(field)] = (*this)(field, record);
    }
    return fields;
}

std::vector<BaseRecord> BaseTable::records() const {
    std::vector<BaseRecord> all;
    all.reserve(static_cast<std::size_t>(recordCount()) + 1);
    for (int r = 0; r <= recordCount(); ++r) {
        all.push_back(record(r));
    }
    return all;
}

}  // namespace Module1
