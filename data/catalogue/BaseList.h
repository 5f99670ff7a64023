#pragma once

#include <utility>
#include <vector>

namespace Module1::Catalogue {

// The picking screen's base list as positions of the base table read with it,
// rather than a string per entry: a large catalogue's list took more memory than
// its text. Entry position p shows record p + 1's code, except where a later line
// of a code already listed was merged into the first (mergeDuplicates): its record
// is empty, and its entry repeats the code of the record it was merged into.
class BaseList {
  public:
    // (record, the record whose code its entry repeats), ascending by record.
    using Repeats = std::vector<std::pair<int, int>>;

    BaseList() = default;
    BaseList(int count, Repeats repeats) : count_(count), repeats_(std::move(repeats)) {}

    int count() const { return count_; }
    // The record whose code the entry at the position shows.
    int recordShownAt(int position) const;

  private:
    int count_ = 0;
    Repeats repeats_;
};

}  // namespace Module1::Catalogue
