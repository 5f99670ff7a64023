/*
 * Serves the picking list straight from the catalogue, asking it for the current reading on each
 * call instead of keeping a pointer. The only signals it needs are therefore the pair around a
 * change of reading, passed on as a model reset.
 */
#include "screens/choice/PickingList.h"

#include "data/BaseCatalogue.h"
#include "screens/ToolTips.h"

PickingList::PickingList(const Module1::BaseCatalogue& catalogue, QObject* parent)
    : QAbstractListModel(parent), catalogue_(catalogue) {
    connect(&catalogue, &Module1::BaseCatalogue::readingAboutToChange, this, &PickingList::beginResetModel);
    connect(&catalogue, &Module1::BaseCatalogue::readingChanged, this, &PickingList::endResetModel);
}

int PickingList::rowCount(const QModelIndex& parent) const {
    const Module1::PickingReading* reading = catalogue_.forPicking();
    return parent.isValid() || !reading ? 0 : reading->listCount();
}

QVariant PickingList::data(const QModelIndex& index, int role) const {
    const Module1::PickingReading* reading = catalogue_.forPicking();
    if (!reading || !index.isValid()) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        // The code the list cuts off at its edge, and what the base is made of.
        const int record = Module1::PickingReading::recordAt(index.row());
        // The entry is looked up by list row, the elements by the record that row stands for, so
        // the two indexes must not be swapped.
        return ToolTips::base(reading->listEntry(index.row()), reading->elementsOf(record));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return reading->listEntry(index.row()).toString();
}
