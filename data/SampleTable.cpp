/*
 * Holds the sample rows in memory and turns them to and from the sample file's quoted lines. Text
 * read from the file stays in one string that the cells point into, while an appended row sets its
 * own cell texts. Callers count rows from 1 and the span table underneath from 0.
 */
#include "data/SampleTable.h"

#include "data/format/QuotedLines.h"

#include <algorithm>

namespace Module1 {

SampleRow SampleTable::row(int number) const {
    SampleRow cells;
    for (int cell = 0; cell < kSampleCells; ++cell) {
        cells[static_cast<std::size_t>(cell)] = (*this)(cell, number);
    }
    return cells;
}

void SampleTable::read(QString text) {
    using Row = SpanTable<kSampleCells>::Row;
    // A cell edited by hand to hold a quote inside is set after the rest is adopted.
    struct Owned {
        int row;
        int cell;
        QString text;
    };
    std::vector<Row> rows;
    std::vector<Owned> owned;
    QuotedLines::forEachSplitLine<Row, kSampleCells>(
        text,
        [&](int cell, QString cellText) {
            // The row is pushed only after its cells, so rows.size() is the 0-based index of the
            // row being split: 2 while the third line is read.
            owned.push_back({static_cast<int>(rows.size()), cell, std::move(cellText)});
        },
        [&rows](const Row& row) { rows.push_back(row); });
    // Text without a line leaves the table absent, so the next lookup goes to the file again.
    present_ = !rows.empty();
    if (!present_) {
        cells_.reset();
        return;
    }
    cells_.adopt(std::move(text), std::move(rows));
    // These rows are already 0-based, so they go to cells_ directly; the member set() would
    // subtract 1 again.
    for (const Owned& cell : owned) {
        cells_.set(cell.cell, cell.row, cell.text);
    }
}

void SampleTable::append(const SampleRow& row) {
    // The row is added first so that rowCount() is its number.
    cells_.appendRow();
    for (int cell = 0; cell < kSampleCells; ++cell) {
        set(cell, rowCount(), row[static_cast<std::size_t>(cell)]);
    }
    present_ = true;
}

void SampleTable::forget() {
    cells_.reset();
    present_ = false;
}

namespace Samples {

std::vector<SampleRow> parse(QStringView text) {
    SampleTable table;
    table.read(text.toString());
    std::vector<SampleRow> rows;
    rows.reserve(static_cast<std::size_t>(table.rowCount()));
    for (int row = 1; row <= table.rowCount(); ++row) {
        rows.push_back(table.row(row));
    }
    return rows;
}

QString formatLine(const SampleRow& row) {
    return QuotedLines::lines<kSampleCells>(1, [&row](int, auto& fields) {
        std::copy(row.begin(), row.end(), fields.begin());
        return true;
    });
}

QString text(const SampleTable& table, QStringView without) {
    return QuotedLines::lines<kSampleCells>(table.rowCount(), [&table, without](int row, auto& fields) {
        for (int cell = 0; cell < kSampleCells; ++cell) {
            fields[static_cast<std::size_t>(cell)] = table.view(cell, row);
        }
        // False leaves the row out, so every row with that exact name goes, duplicates included.
        return fields[kRecipeNameCell] != without;
    });
}

NameProblem nameProblem(QStringView name) {
    if (name.isEmpty()) {
        return NameProblem::Empty;
    }
    return QuotedLines::canStore(name, QuotedLines::Reading::SplitAtCommas) ? NameProblem::None
                                                                            : NameProblem::CommaOrQuote;
}

}  // namespace Samples

}  // namespace Module1
