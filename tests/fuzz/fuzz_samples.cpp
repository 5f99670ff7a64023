// The reading of the sample file, fed arbitrary bytes.
#include "data/SampleStore.h"
#include "tests/fuzz/FuzzText.h"

using namespace Module1;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzzText(data, size);
    const std::vector<SampleRow> rows = Samples::parse(text);
    FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(text.count(u'\n') + text.count(u'\r') + 1));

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
