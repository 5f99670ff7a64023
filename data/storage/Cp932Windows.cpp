// Code page 932 on Windows: Qt there has no ICU and so no code page 932, but
// Windows has the table itself.
#include "data/storage/Cp932Converter.h"

#include <windows.h>

#include <climits>

namespace Storage::Cp932::Native {

struct Decoder::State {};
struct Encoder::State {};

Decoder::Decoder() = default;
Decoder::~Decoder() = default;
Encoder::Encoder() = default;
Encoder::~Encoder() = default;

bool Decoder::isValid() const {
    return true;
}

bool Decoder::decode(QByteArrayView bytes, QString* text) {
    text->clear();
    if (bytes.isEmpty()) {
        return true;
    }
    if (bytes.size() > INT_MAX) {
        return false;
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    text->resize(length);
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                            reinterpret_cast<wchar_t*>(text->data()), length) != length) {
        return false;
    }
    // The one one-way character Windows reads is U+0080, from a lone 0x80.
    return !hasOneWayCharacter(*text);
}

bool Encoder::isValid() const {
    return true;
}

bool Encoder::encode(QStringView text, QByteArray* bytes) {
    bytes->clear();
    if (hasOneWayCharacter(text) || text.size() > INT_MAX / 2) {
        return false;
    }
    if (text.isEmpty()) {
        return true;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = static_cast<int>(text.size());
    // Without WC_NO_BEST_FIT_CHARS Windows would store a look-alike ("é" as
    // "e"); with it, a character the code page lacks sets usedDefault.
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return false;
    }
    bytes->resize(length);
    return WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, size, bytes->data(), length, nullptr,
                               &usedDefault) == length &&
           !usedDefault;
}

}  // namespace Storage::Cp932::Native
