#pragma once

#include "data/format/SpanTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace Module1 {

inline constexpr int kFieldCount = 6;  // base code and elements 1 to 5

// One catalogue record as texts: index 0 is unused, 1 is the base code, 2 to 6 are elements 1 to 5.
using BaseRecord = std::array<QString, kFieldCount + 1>;

// The base table, addressed by (field, record) with records counted from 1.
// Row 0 and column 0 exist but never hold data. A loaded catalogue's fields are
// spans of its text (SpanTable).
class BaseTable {
  public:
    using Span = TextSpan;
    static constexpr qsizetype kMaxTextLength = TextSpan::kMaxTextLength;
    using Row = SpanTable<kFieldCount + 1>::Row;

    // Discards everything and makes records 1 to count, every field empty.
    void reset(int count = 0);
    // Takes a loaded catalogue: its text and the spans of every record; rows[0] is row 0.
    void adopt(QString text, std::vector<Row> rows);

    int recordCount() const { return cells_.rowCount() - 1; }
    // Appends an empty record and returns its number.
    int appendRecord();

    QString operator()(int field, int record) const { return cells_.text(field, record); }
    // The same text without a copy; valid until the table changes.
    QStringView view(int field, int record) const { return cells_.view(field, record); }
    void set(int field, int record, const QString& text) { cells_.set(field, record, text); }

    BaseRecord record(int record) const;
    // Rows 0 to recordCount as texts.
    std::vector<BaseRecord> records() const;

  private:
    SpanTable<kFieldCount + 1> cells_{1};  // row 0
};

}  // namespace Module1
