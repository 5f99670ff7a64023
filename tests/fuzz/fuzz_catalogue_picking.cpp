// The picking screen's reading of the base catalogue, fed arbitrary bytes.
#include "data/BaseCatalogue.h"
#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/CatalogueRows.h"
#include "tests/fuzz/FuzzText.h"
#include "tests/support/ListLookup.h"

using namespace Module1;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzzText(data, size);
    const Catalogue::Picking picking = Catalogue::parsePicking(text);
    const std::vector<BaseRecord> records = Catalogue::parseRegister(text);

    // Both screens see the same records, one in file order, one sorted.
    FUZZ_CHECK(picking.codes.size() == static_cast<qsizetype>(records.size()));
    FUZZ_CHECK(picking.rows.size() == records.size() + 1);
    FUZZ_CHECK(picking.rows[0] == BaseRecord());
    for (qsizetype i = 1; i < picking.codes.size(); ++i) {
        FUZZ_CHECK(!Catalogue::lessIgnoringCase(picking.codes[i], picking.codes[i - 1]));
    }
    for (std::size_t row = 1; row < picking.rows.size(); ++row) {
        const QString& code = picking.codes[static_cast<qsizetype>(row) - 1];
        const int first = FindListIndex(code, picking.codes);
        if (first == static_cast<int>(row) - 1) {
            FUZZ_CHECK(picking.rows[row][1] == code);
        } else {
            // A second entry of one code: its row stays empty.
            FUZZ_CHECK(first >= 0 && first < static_cast<int>(row) - 1);
            FUZZ_CHECK(picking.rows[row] == BaseRecord());
        }
    }
    return 0;
}
