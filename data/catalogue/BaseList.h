#pragma once

#include "data/blend/BaseTable.h"

#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace Module1::Catalogue {

// The picking screen's base list, read from the table it was loaded with (state().baseData)
// rather than kept as a string per entry: a large catalogue's list took more memory
// than its text. Entry position p is record p + 1's code, except where a later line of a code already
// listed was merged into the first (mergeDuplicates): its record is empty, and its
// entry repeats the code of the record it was merged into.
class BaseList {
  public:
    // (record, the record whose code its entry repeats), ascending by record.
    using Repeats = std::vector<std::pair<int, int>>;

    void reset() { *this = BaseList(); }
    void reset(const BaseTable& table, Repeats repeats);
    int count() const { return count_; }
    // Valid until the table changes.
    QStringView entry(int position) const;
    QStringList entries() const;

  private:
    const BaseTable* table_ = nullptr;
    int count_ = 0;
    Repeats repeats_;
};

}  // namespace Module1::Catalogue
