#pragma once

#include <QAbstractListModel>

namespace Module1 {
class BaseCatalogue;
}

// The picking screen's base list lstIchilan: the codes of the catalogue's picking
// reading in its list order, read from the reading as the view shows them. It
// follows the catalogue: a new reading shows at once, and any other reading (or
// none) leaves the list empty.
class PickingList : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit PickingList(const Module1::BaseCatalogue& catalogue, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const Module1::BaseCatalogue& catalogue_;
};
