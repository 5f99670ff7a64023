#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <span>

// The one line format of both data files: every field between double quotes,
// its text unchanged (nothing is escaped), the fields separated by commas, and
// CR LF at the end of every line, the last one included.
namespace QuotedLines {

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

}  // namespace QuotedLines
