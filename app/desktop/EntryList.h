#pragma once

#include <QAbstractListModel>
#include <QString>

#include <functional>

namespace Desktop {

// The entries of a list the screen reads from its own data when they are shown,
// rather than copying each into an item of the list: a catalogue of a hundred
// thousand bases made the items take longer to build and more memory than reading
// the file. The view asks only for the entries it paints or searches.
class EntryList : public QAbstractListModel {
    Q_OBJECT
  public:
    using Entry = std::function<QString(int position)>;

    explicit EntryList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // The list shows count entries from now on, nothing selected.
    void show(int count, Entry entry);
    void clear() { show(0, {}); }
    // One more entry at the end.
    void append();
    // The entry at the position reads differently now.
    void changed(int position);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    int count_ = 0;
    Entry entry_;
};

}  // namespace Desktop
