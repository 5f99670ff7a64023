// The reading of the sample file, fed arbitrary bytes.
#include "data/SampleStore.h"
#include "tests/fuzz/FuzzText.h"

#include <QStringList>

using namespace Module1;

namespace {

// The reading written the plain way, a string per line and per cell: the table
// reads cells as spans of the text, and a cell with a quote inside as a string
// of its own, and must come to the same.
std::vector<SampleRow> plainReading(const QString& text) {
    QStringList lines = QString(text)
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(u'\r', u'\n')
                            .split(u'\n');
    if (lines.last().isEmpty()) {
        lines.removeLast();  // nothing after the last line end (or no text at all) is no line
    }
    std::vector<SampleRow> rows;
    for (const QString& line : lines) {
        SampleRow& row = rows.emplace_back();
        const QStringList cells = QString(line).remove(u'"').split(u',');
        for (qsizetype cell = 0; cell < cells.size() && cell < kSampleCells; ++cell) {
            row[static_cast<std::size_t>(cell)] = cells[cell];
        }
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzzText(data, size);
    const std::vector<SampleRow> rows = Samples::parse(text);
    FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(text.count(u'\n') + text.count(u'\r') + 1));
    FUZZ_CHECK(rows == plainReading(text));

    // Writing the rows and reading them back keeps them, as long as no cell holds
    // what the format cannot carry.
    QString written;
    bool carried = true;
    for (const SampleRow& row : rows) {
        for (const QString& cell : row) {
            FUZZ_CHECK(!cell.contains(u'"'));
            carried = carried && carriedWhole(cell, false);
        }
        written += Samples::formatLine(row);
    }
    if (carried) {
        FUZZ_CHECK(Samples::parse(written) == rows);
    }
    return 0;
}
