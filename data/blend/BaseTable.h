#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <limits>
#include <vector>

namespace Module1 {

inline constexpr int kFieldCount = 6;  // base code and elements 1 to 5

// One catalogue record as texts: index 0 is unused, 1 is the base code, 2 to 6 are elements 1 to 5.
using BaseRecord = std::array<QString, kFieldCount + 1>;

// The base table, addressed by (field, record) with records counted from 1.
// Row 0 and column 0 exist but never hold data.
//
// A loaded catalogue keeps its decoded text whole and each field as a span of it:
// a separate string per field made loading a large catalogue mostly memory
// allocation and took far more memory than the text itself. A field set after
// loading gets a string of its own.
class BaseTable {
  public:
    // Where a field's text is: a span of the loaded text, or (offset below 0) the
    // string of its own at index -offset - 1.
    // 32 bits each: the readers refuse a text longer than that can address.
    struct Span {
        qint32 offset = 0;
        qint32 length = 0;
    };
    static constexpr qsizetype kMaxTextLength = std::numeric_limits<qint32>::max();
    using Row = std::array<Span, kFieldCount + 1>;

    // Discards everything and makes records 1 to count, every field empty.
    void reset(int count = 0);
    // Takes a loaded catalogue: its text and the spans of every record; rows[0] is row 0.
    void adopt(QString text, std::vector<Row> rows);

    int recordCount() const { return static_cast<int>(rows_.size()) - 1; }
    // Appends an empty record and returns its number.
    int appendRecord();

    QString operator()(int field, int record) const;
    // The same text without a copy; valid until the table changes.
    QStringView view(int field, int record) const;
    void set(int field, int record, const QString& text);

    BaseRecord record(int record) const;
    // Rows 0 to recordCount as texts.
    std::vector<BaseRecord> records() const;

  private:
    QString text_;
    std::vector<Row> rows_ = std::vector<Row>(1);
    std::vector<QString> owned_;
};

}  // namespace Module1
