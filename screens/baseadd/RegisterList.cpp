/*
 * Presents the register reading as list rows, turning its records, counted from 1, into rows
 * counted from 0. The catalogue's two signals bracket a model reset, in which the old reading is
 * let go and the new one followed; the reading's own signals become row insertions and data
 * changes.
 */
#include "screens/baseadd/RegisterList.h"

#include "data/BaseCatalogue.h"
#include "screens/ToolTips.h"

using Module1::RegisterReading;

RegisterList::RegisterList(const Module1::BaseCatalogue& catalogue, QObject* parent)
    : QAbstractListModel(parent), catalogue_(catalogue) {
    connect(&catalogue, &Module1::BaseCatalogue::readingAboutToChange, this, [this] {
        beginResetModel();
        // The old reading may still exist after the switch; left connected, it would go on
        // reporting its records as rows of this model.
        if (reading_) {
            reading_->disconnect(this);
        }
        reading_ = nullptr;
    });
    connect(&catalogue, &Module1::BaseCatalogue::readingChanged, this, [this] {
        follow();
        endResetModel();
    });
    follow();
}

void RegisterList::follow() {
    reading_ = catalogue_.forRegister();
    if (!reading_) {
        return;
    }
    // Record 4 becomes row 3. The begin call has to come before the reading grows, hence two
    // signals for one addition.
    connect(reading_, &RegisterReading::recordAboutToBeAdded, this,
            [this](int record) { beginInsertRows(QModelIndex(), record - 1, record - 1); });
    connect(reading_, &RegisterReading::recordAdded, this, &RegisterList::endInsertRows);
    connect(reading_, &RegisterReading::recordChanged, this, [this](int record) {
        const QModelIndex at = index(record - 1, 0);
        emit dataChanged(at, at, {Qt::DisplayRole});
    });
}

int RegisterList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !reading_ ? 0 : reading_->recordCount();
}

QVariant RegisterList::data(const QModelIndex& index, int role) const {
    if (!reading_ || !index.isValid()) {
        return {};
    }
    const int record = index.row() + 1;
    if (role == Qt::ToolTipRole) {
        return ToolTips::base(reading_->table().view(1, record), reading_->elementsOf(record));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return reading_->listEntry(record);
}
