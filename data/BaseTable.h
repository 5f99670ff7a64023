#pragma once

#include <QString>

#include <array>
#include <vector>

namespace Module1 {

inline constexpr int kFieldCount = 6;  // base code and elements 1 to 5

// One catalogue record: index 0 is unused, 1 is the base code, 2 to 6 are elements 1 to 5.
using BaseRecord = std::array<QString, kFieldCount + 1>;

// The base table, addressed by (field, record) with records counted from 1.
// Row 0 and column 0 exist but never hold data.
class BaseTable {
  public:
    // Discards everything and makes records 1 to count, every field empty.
    void reset(int count = 0);
    int recordCount() const { return static_cast<int>(rows_.size()) - 1; }

    // Takes the rows as the table: rows[0] is row 0 and must be empty, rows[r] record r.
    void adopt(std::vector<BaseRecord> rows);

    // Appends an empty record and returns its number.
    int appendRecord();

    QString& operator()(int field, int record) { return rows_.at(record).at(field); }
    const QString& operator()(int field, int record) const { return rows_.at(record).at(field); }

    BaseRecord& record(int record) { return rows_.at(record); }
    const BaseRecord& record(int record) const { return rows_.at(record); }

  private:
    std::vector<BaseRecord> rows_ = std::vector<BaseRecord>(1);
};

// The program-wide base table: the catalogue as the screen that read it last sees it.
inline BaseTable BaseData;

}  // namespace Module1
