#include "BaseTable.h"

namespace Module1 {

void BaseTable::reset(int count) {
    rows_.clear();
    rows_.resize(static_cast<std::size_t>(count) + 1);
}

int BaseTable::appendRecord() {
    rows_.emplace_back();
    return recordCount();
}

}  // namespace Module1
