/*
 * Shows the sample table's recipe names in two layers: SampleNames mirrors the store row by row,
 * and SavedSamples sorts that mirror without touching the table. The store's signals come in pairs
 * around each change and become the model's matching begin and end calls, after which the proxy
 * sorts anew. A position in the sorted list is therefore not a table row.
 */
#include "screens/choice/SavedSamples.h"

#include "data/SampleStore.h"
#include "data/blend/BlendFigures.h"
#include "data/catalogue/CaseBlindSort.h"
#include "screens/ToolTips.h"

#include <array>

using Module1::SampleStore;

SampleNames::SampleNames(const SampleStore& samples, QObject* parent)
    : QAbstractListModel(parent), samples_(samples) {
    connect(&samples, &SampleStore::tableAboutToChange, this, &SampleNames::beginResetModel);
    connect(&samples, &SampleStore::tableChanged, this, &SampleNames::endResetModel);
    // The store counts rows from 1 and the model from 0, so table row 4 is announced as row 3.
    connect(&samples, &SampleStore::rowAboutToBeAdded, this,
            [this](int row) { beginInsertRows(QModelIndex(), row - 1, row - 1); });
    connect(&samples, &SampleStore::rowAdded, this, &SampleNames::endInsertRows);
    connect(&samples, &SampleStore::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows(QModelIndex(), row - 1, row - 1); });
    connect(&samples, &SampleStore::rowRemoved, this, &SampleNames::endRemoveRows);
}

int SampleNames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : samples_.rowCount();
}

QVariant SampleNames::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row() + 1;
    if (role == Qt::ToolTipRole) {
        // What reading the sample would put into the slots, without reading it.
        std::array<QStringView, Module1::kSlotCount> codes;
        for (int slot = 1; slot <= Module1::kSlotCount; ++slot) {
            codes[static_cast<std::size_t>(slot) - 1] =
                samples_.table().view(Module1::slotCodeCell(slot), row);
        }
        return ToolTips::sample(samples_.table().view(Module1::kRecipeNameCell, row), codes);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return samples_.SampleData(Module1::kRecipeNameCell, row);
}

SavedSamples::SavedSamples(const SampleStore& samples, QObject* parent) : QSortFilterProxyModel(parent) {
    setSourceModel(new SampleNames(samples, this));
    // One call is enough: the proxy keeps this order as the source changes. Without it, the names
    // would stand in table order.
    sort(0);
}

QString SavedSamples::nameAt(int position) const {
    // The position is one in the sorted list; outside the list the result is an empty string.
    return data(index(position, 0)).toString();
}

bool SavedSamples::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return Module1::Catalogue::lessIgnoringCase(sourceModel()->data(left).toString(),
                                                sourceModel()->data(right).toString());
}
