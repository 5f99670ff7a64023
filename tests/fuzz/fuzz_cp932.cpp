// The decoding table fed arbitrary bytes beside the converter it was built
// from: it must read exactly what the converter reads, the same text, and refuse
// exactly what the converter refuses (then left to the converter, which says where).
#include "data/storage/Cp932Converter.h"
#include "data/storage/Cp932Table.h"
#include "tests/fuzz/FuzzText.h"

#include <memory>

namespace {

struct Readings {
    Storage::Cp932::Native::Decoder converter;
    Storage::Cp932::ReadingTable table{
        [this](QByteArrayView bytes, QString* text) { return converter.decode(bytes, text); }};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto readings = std::make_unique<Readings>();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString byConverter;
    QString byTable;
    const bool read = readings->converter.decode(bytes, &byConverter);
    FUZZ_CHECK(readings->table.decode(bytes, &byTable) == read);
    FUZZ_CHECK(!read || byTable == byConverter);
    return 0;
}
