#include "data/catalogue/BaseList.h"

#include <algorithm>

namespace Module1::Catalogue {

void BaseList::reset(const BaseTable& table, Repeats repeats) {
    table_ = &table;
    count_ = table.recordCount();
    repeats_ = std::move(repeats);
}

QStringView BaseList::entry(int position) const {
    int record = position + 1;
    if (!repeats_.empty()) {
        const auto found = std::lower_bound(repeats_.begin(), repeats_.end(), std::pair(record, 0));
        if (found != repeats_.end() && found->first == record) {
            record = found->second;
        }
    }
    // A table read again since (by another screen) has no entry to show.
    if (table_ == nullptr || record > table_->recordCount()) {
        return {};
    }
    return table_->view(1, record);
}

QStringList BaseList::entries() const {
    QStringList all;
    all.reserve(count_);
    for (int position = 0; position < count_; ++position) {
        all.append(entry(position).toString());
    }
    return all;
}

}  // namespace Module1::Catalogue
