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
        rows_.assign(static_cast<std::size_t>(count), Row{});
    }

    // Takes a loaded file: its text and the spans of every row.
    void adopt(QString text, std::vector<Row> rows) {
        Q_ASSERT(text.size() <= TextSpan::kMaxTextLength);
        owned_.clear();
        text_ = std::move(text);
        rows_ = std::move(rows);
    }

    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Appends a row, every cell empty.
    void appendRow() { rows_.emplace_back(); }

    // Removes the row; the rows behind it move up.
    void removeRow(int row) {
        for (const TextSpan& span : rows_.at(static_cast<std::size_t>(row))) {
            if (span.offset < 0) {
                owned_[ownedIndex(span)] = QString();  // its place is not used again: its text need not stay
            }
        }
        rows_.erase(rows_.begin() + row);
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
        TextSpan& span = rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(cell));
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
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (view(cell, static_cast<int>(row)) == text) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }

  private:
    const TextSpan& spanAt(int cell, int row) const {
        return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(cell));
    }
    static std::size_t ownedIndex(const TextSpan& span) { return static_cast<std::size_t>(-span.offset - 1); }

    QString text_;
    std::vector<Row> rows_;
    std::vector<QString> owned_;
};
