#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

// Where a cell's text is: a span of the table's text, or (offset below 0) the
// string of its own at index -offset - 1.
// 32 bits each, so a row of spans is half the size: readDataFile refuses a text
// longer than that can address.
struct TextSpan {
    qint32 offset = 0;
    qint32 length = 0;

    static constexpr qsizetype kMaxTextLength = std::numeric_limits<qint32>::max();
};

// The cells of a data file as read, addressed by (cell, row) with rows counted
// from 0. The decoded text is kept whole and each cell as a span of it: a
// separate string per cell made loading a large file mostly memory allocation
// and took far more memory than the text itself. A cell set after loading gets
// a string of its own.
//
// The rows may be addressed in an order of their own (a list sorted by a cell):
// the rows stay where they were read and only the order is kept, where a sorted
// copy of the rows needed as much memory again while it was made.
template <std::size_t Cells>
class SpanTable {
  public:
    using Row = std::array<TextSpan, Cells>;

    // Rows 0 to count - 1, every cell empty.
    explicit SpanTable(int count = 0) : rows_(static_cast<std::size_t>(count)) {}

    // Discards everything and makes rows 0 to count - 1, every cell empty.
    void reset(int count = 0) {
        text_.clear();
        owned_.clear();
        order_.clear();
        rows_.assign(static_cast<std::size_t>(count), Row{});
    }

    // Takes a loaded file: its text and the spans of every row, and the order the
    // rows are addressed in: row r is rows[order[r]], or rows[r] without an order.
    void adopt(QString text, std::vector<Row> rows, std::vector<int> order = {}) {
        Q_ASSERT(text.size() <= TextSpan::kMaxTextLength);
        Q_ASSERT(order.empty() || order.size() == rows.size());
        owned_.clear();
        text_ = std::move(text);
        rows_ = std::move(rows);
        order_ = std::move(order);
    }

    int rowCount() const { return static_cast<int>(order_.empty() ? rows_.size() : order_.size()); }

    // Appends a row, every cell empty.
    void appendRow() {
        if (!order_.empty()) {
            order_.push_back(static_cast<int>(rows_.size()));
        }
        rows_.emplace_back();
    }

    // Removes the row; the rows behind it move up.
    void removeRow(int row) {
        for (const TextSpan& span : rowAt(row)) {
            if (span.offset < 0) {
                owned_[ownedIndex(span)] = QString();  // its place is not used again: its text need not stay
            }
        }
        if (order_.empty()) {
            rows_.erase(rows_.begin() + row);
        } else {
            order_.erase(order_.begin() + row);  // its spans stay, never addressed again
        }
    }

    // The cell's text without a copy; valid until the table changes.
    QStringView view(int cell, int row) const {
        const TextSpan& span = spanAt(cell, row);
        if (span.offset < 0) {
            return owned_[ownedIndex(span)];
        }
        return QStringView(text_).sliced(span.offset, span.length);
    }

    // The cell's text: a string set as it was given, an empty span a null string.
    QString text(int cell, int row) const {
        const TextSpan& span = spanAt(cell, row);
        if (span.offset < 0) {
            return owned_[ownedIndex(span)];
        }
        return span.length == 0 ? QString() : QStringView(text_).sliced(span.offset, span.length).toString();
    }

    void set(int cell, int row, const QString& text) {
        TextSpan& span = rowAt(row).at(static_cast<std::size_t>(cell));
        if (span.offset < 0) {
            owned_[ownedIndex(span)] = text;
            return;
        }
        owned_.push_back(text);
        span.offset = -static_cast<qint32>(owned_.size());
        span.length = 0;
    }

    // The first row whose cell holds exactly the text, or -1.
    int find(int cell, QStringView text) const {
        for (int row = 0; row < rowCount(); ++row) {
            if (view(cell, row) == text) {
                return row;
            }
        }
        return -1;
    }

  private:
    const Row& rowAt(int row) const {
        const auto at = static_cast<std::size_t>(row);
        return rows_.at(order_.empty() ? at : static_cast<std::size_t>(order_.at(at)));
    }
    Row& rowAt(int row) { return const_cast<Row&>(std::as_const(*this).rowAt(row)); }
    const TextSpan& spanAt(int cell, int row) const { return rowAt(row).at(static_cast<std::size_t>(cell)); }
    static std::size_t ownedIndex(const TextSpan& span) { return static_cast<std::size_t>(-span.offset - 1); }

    QString text_;
    std::vector<Row> rows_;
    std::vector<int> order_;  // empty: the rows as they stand
    std::vector<QString> owned_;
};
