#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace Module1 {
class BaseCatalogue;
class RegisterReading;
}  // namespace Module1

// The register screen's list lstIchilan: entry p is the list entry of record p + 1
// of the catalogue's register reading ("3  Cite0903"), read from the reading as the
// view shows it. It follows the catalogue: a new reading shows at once, a record
// added or changed by "Data Setting" too, and any other reading (or none) leaves
// the list empty.
class RegisterList : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit RegisterList(const Module1::BaseCatalogue& catalogue, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    // Follows the reading the catalogue holds now.
    void follow();

    const Module1::BaseCatalogue& catalogue_;
    QPointer<Module1::RegisterReading> reading_;
};
