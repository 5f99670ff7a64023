/*
 * Sizes the base table, keeping row 0 present so that a record's number is its index.
 */
#include "BaseTable.h"

namespace Module1 {

void BaseTable::reset(int count) {
    rows_.clear();
    rows_.resize(static_cast<std::size_t>(count) + 1);
}

void BaseTable::adopt(std::vector<BaseRecord> rows) {
    rows_ = std::move(rows);
    // Without row 0, recordCount() would give -1.
    if (rows_.empty()) {
        rows_.resize(1);
    }
    rows_[0] = BaseRecord();
}

int BaseTable::appendRecord() {
    rows_.emplace_back();
    // With one record before, size is now 3: returns 2.
    return recordCount();
}

}  // namespace Module1
