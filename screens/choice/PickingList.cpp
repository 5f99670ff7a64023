#include "screens/choice/PickingList.h"

#include "data/BaseCatalogue.h"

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
    if (!reading || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return reading->listEntry(index.row()).toString();
}
