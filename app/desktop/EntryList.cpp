/*
 * Holds a count and a callback but no texts: data() asks the callback for a row, while show(),
 * append() and changed() notify the views.
 */
#include "app/desktop/EntryList.h"

namespace Desktop {

void EntryList::show(int count, Entry entry) {
    beginResetModel();
    count_ = count;
    entry_ = std::move(entry);
    endResetModel();
}

void EntryList::append() {
    // The new row's index is the old count: with 3 entries, row 3 is announced before count_
    // becomes 4.
    beginInsertRows(QModelIndex(), count_, count_);
    ++count_;
    endInsertRows();
}

void EntryList::changed(int position) {
    const QModelIndex at = index(position, 0);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

int EntryList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant EntryList::data(const QModelIndex& index, int role) const {
    if (!entry_ || !index.isValid() || index.row() >= count_ ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return entry_(index.row());
}

}  // namespace Desktop
