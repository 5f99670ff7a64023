// The register screen's reading of the base catalogue, fed arbitrary bytes.
#include "data/BaseCatalogue.h"
#include "data/catalogue/CatalogueRows.h"
#include "tests/fuzz/FuzzText.h"

using namespace Module1;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzzText(data, size);
    const std::vector<BaseRecord> records = Catalogue::parseRegister(text);
    FUZZ_CHECK(records.size() <= static_cast<std::size_t>(text.count(u'\n') + text.count(u'\r') + 1));

    // Saving what was read and reading it again gives the same records, as long as
    // no text holds what the format cannot carry.
    BaseTable table;
    table.reset(static_cast<int>(records.size()));
    bool carried = true;
    for (std::size_t r = 0; r < records.size(); ++r) {
        FUZZ_CHECK(records[r][0].isEmpty());
        for (int field = 1; field <= kFieldCount; ++field) {
            carried = carried && carriedWhole(records[r][static_cast<std::size_t>(field)], true);
        }
        for (int field = 1; field <= kFieldCount; ++field) {
            table.set(field, static_cast<int>(r) + 1, records[r][static_cast<std::size_t>(field)]);
        }
    }
    QByteArray bytes;
    if (carried && Catalogue::format(table, &bytes)) {
        QString again;
        FUZZ_CHECK(Storage::Cp932::decode(bytes, &again));
        FUZZ_CHECK(Catalogue::parseRegister(again) == records);
    }
    return 0;
}
