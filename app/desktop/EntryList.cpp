#include "app/desktop/EntryList.h"

namespace Desktop {

void EntryList::show(int count, Entry entry) {
    beginResetModel();
    count_ = count;
    entry_ = std::move(entry);
    endResetModel();
}

int EntryList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant EntryList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return entry_(index.row()).toString();
}

}  // namespace Desktop
