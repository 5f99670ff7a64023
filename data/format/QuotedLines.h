#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

// The one line format of both data files: every field between double quotes,
// its text unchanged (nothing is escaped), the fields separated by commas, and
// CR LF at the end of every line, the last one included, in code page 932.
// Writing, the two ways the files are read back, and what a field can hold, in one place.
namespace QuotedLines {

// The end of every line, the last one included.
inline constexpr QLatin1StringView kLineEnd{"\r\n"};

// How a file's lines are read back into fields.
enum class Reading {
    // Quotes protect commas: a field that begins with a double quote runs to the
    // next one (the catalogue).
    Quoted,
    // Every comma ends a field and every double quote is dropped (the sample file).
    SplitAtCommas,
};

// What keeps a text from coming back whole as one field: a double quote ends the
// field early, a line break ends the record, and where the reading splits at
// every comma, a comma splits the field.
enum class Obstacle { None, Quote, LineBreak, Comma };
Obstacle obstacleIn(QStringView text, Reading reading);
inline bool canStore(QStringView text, Reading reading) {
    return obstacleIn(text, reading) == Obstacle::None;
}
// The first character of the text that the files' code page cannot hold (one or
// two UTF-16 units), or an empty text when it can hold them all.
QString unstorableCharacter(QStringView text);

// What goes before a line added at the end of a file whose last bytes are tail, so
// that it never runs into the file's last line: nothing when that line is ended (or
// the file is empty), LF after a lone CR, CR LF after a line that has no end (a
// file edited by hand).
QByteArray endOfLastLine(QByteArrayView tail);

// The length of the line for the fields.
qsizetype length(std::span<const QStringView> fields);
// Writes the line at out; gives the position after it.
QChar* write(QChar* out, std::span<const QStringView> fields);

// The lines of rows 1 to count, each row's N fields given by fieldsOf(row, fields),
// which says whether the row is written. The text is sized once and filled in
// place: appending piece by piece made building it take longer than encoding it.
template <std::size_t N, typename FieldsOf>
QString lines(int count, FieldsOf fieldsOf) {
    std::array<QStringView, N> fields;
    qsizetype size = 0;
    for (int row = 1; row <= count; ++row) {
        if (fieldsOf(row, fields)) {
            size += length(fields);
        }
    }
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (int row = 1; row <= count; ++row) {
        if (fieldsOf(row, fields)) {
            out = write(out, fields);
        }
    }
    return text;
}

namespace Detail {
inline bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
inline bool isBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}
}  // namespace Detail

// Reads the text's lines the Quoted way. A line end always ends a record: a
// hand-edited line without a comma is a record of one field instead of pulling
// the next line's fields into it (which would shift every later record and be
// saved that way), and blank lines, which the program never writes, are skipped.
// A line ends at CR LF, or at a CR or LF on its own.
//
// Each line's fields 1 to N become spans of the text in a Row (an array whose
// elements 1 to N have `offset` and `length`; element 0 is left alone): anything
// between a closing quote and the next comma is not part of the field, an
// unclosed quote ends at the line end, and fields after the Nth are ignored.
// Calls take(row, field count, at most N) for every line that is not blank. One
// scan finds the fields and the line ends together: the text is read once.
template <typename Row, int N, typename Take>
void forEachRecord(QStringView text, Take take) {
    const QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    const QChar* p = begin;
    while (p < end) {
        const QChar* const lineStart = p;
        Row record{};
        int count = 0;
        for (;;) {
            const QChar* first;
            const QChar* last;
            if (p < end && *p == u'"') {
                first = ++p;
                while (p < end && *p != u'"' && !Detail::isLineEnd(*p)) {
                    ++p;
                }
                last = p;
                while (p < end && *p != u',' && !Detail::isLineEnd(*p)) {
                    ++p;
                }
            } else {
                first = p;
                while (p < end && *p != u',' && !Detail::isLineEnd(*p)) {
                    ++p;
                }
                last = p;
            }
            if (count < N && last > first) {
                auto& field = record[static_cast<std::size_t>(count) + 1];
                field.offset = static_cast<qint32>(first - begin);
                field.length = static_cast<qint32>(last - first);
            }
            ++count;
            if (p >= end || Detail::isLineEnd(*p)) {
                break;
            }
            ++p;  // the comma
        }
        const QChar* const lineEnd = p;
        if (p < end && *p == u'\r') {
            ++p;
        }
        if (p < end && *p == u'\n') {
            ++p;
        }
        if (!Detail::isBlank(QStringView(lineStart, lineEnd))) {
            take(record, std::min(count, N));
        }
    }
}

// Reads the text's lines the SplitAtCommas way: one row a line (an empty line an
// empty row), split at every comma, every double quote dropped, at most N cells.
// A line ends at CR LF, or at a CR or LF on its own.
//
// Each line's cells 0 to N-1 become spans of the text in a Row (an array of N
// elements with `offset` and `length`; cells past the line's last stay empty).
// A cell as the program writes it, "text", is the span inside its quotes; one
// with a quote elsewhere (edited by hand) is no span of the text once its quotes
// are dropped: own(cell, text) is given its text, and its span stays empty.
// Calls take(row) for every line. One scan finds the cells and the line ends
// together: the text is read once.
template <typename Row, int N, typename Own, typename Take>
void forEachSplitLine(QStringView text, Own own, Take take) {
    const QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    const QChar* p = begin;
    while (p < end) {
        Row row{};
        for (int cell = 0; p < end && !Detail::isLineEnd(*p); ++cell) {
            const QChar* first = p;
            while (first < end && *first == u'"') {
                ++first;
            }
            const QChar* inner = nullptr;  // the first quote after the leading ones
            for (p = first; p < end; ++p) {
                const char16_t c = p->unicode();
                if (c > u',') {
                    continue;  // most characters: a quote, a comma and the line ends all come below
                }
                if (c == u',' || c == u'\r' || c == u'\n') {
                    break;
                }
                if (c == u'"' && inner == nullptr) {
                    inner = p;
                }
            }
            const QChar* last = p;
            while (last > first && last[-1] == u'"') {
                --last;
            }
            if (cell < N && last > first) {
                if (inner != nullptr && inner < last) {
                    own(cell, QStringView(first, last).toString().remove(u'"'));
                } else {
                    auto& span = row[static_cast<std::size_t>(cell)];
                    span.offset = static_cast<qint32>(first - begin);
                    span.length = static_cast<qint32>(last - first);
                }
            }
            if (p >= end || *p != u',') {
                break;
            }
            ++p;  // the comma
        }
        if (p < end && *p == u'\r') {
            ++p;
        }
        if (p < end && *p == u'\n') {
            ++p;
        }
        take(row);
    }
}

}  // namespace QuotedLines
