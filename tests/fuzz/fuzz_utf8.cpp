// The check that tells a UTF-8 data file from a code page 932 one, fed arbitrary
// bytes: it is hand-written to stop at the first invalid byte, so it must agree
// with Qt's own UTF-8 decoder on every input.
#include "data/storage/Utf8.h"
#include "tests/fuzz/FuzzText.h"

#include <QStringDecoder>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView rest = mark ? bytes.sliced(3) : bytes;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(rest);
    const bool valid = !decoder.hasError();
    const bool nonAscii = std::any_of(rest.begin(), rest.end(), [](char c) { return (c & 0x80) != 0; });

    const Storage::Utf8::Kind kind = Storage::Utf8::kindOf(bytes);
    if (mark) {
        FUZZ_CHECK(kind == (valid ? Storage::Utf8::Kind::WithMark : Storage::Utf8::Kind::BrokenMark));
    } else {
        FUZZ_CHECK(kind == (valid && nonAscii ? Storage::Utf8::Kind::Plain : Storage::Utf8::Kind::None));
    }
    // The mark is valid UTF-8 itself, so the line search agrees with the decoder too.
    FUZZ_CHECK((Storage::Utf8::firstInvalidLine(bytes) == 0) == valid);
    return 0;
}
