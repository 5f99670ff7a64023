#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

namespace Module1 {
class SampleStore;
}

// The recipe names of the sample table, one entry a row in row order, read from
// the table as the view shows them. It follows the table: a sample saved, deleted
// or the file read anew shows at once.
class SampleNames : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit SampleNames(const Module1::SampleStore& samples, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const Module1::SampleStore& samples_;
};

// The saved-sample list SampleList: the sample table's names ascending ignoring
// case, equal ones in row order, as every sorted list of the program orders them.
class SavedSamples : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit SavedSamples(const Module1::SampleStore& samples, QObject* parent = nullptr);

    // The recipe name at a position of the list.
    QString nameAt(int position) const;

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
