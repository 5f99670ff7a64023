// Code page 932 on Linux: ICU's converter through Qt.
#include "data/storage/Cp932Converter.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstddef>
#include <cstring>
#include <optional>

namespace Storage::Cp932::Native {
namespace {

// The ICU name of the Windows variant: 0x5C is U+005C and 0x8160 is U+FF5E, as
// files written on the perfumer's Windows machines expect. The converter uses no
// fallback mappings, so every text it accepts decodes back to itself.
constexpr auto kCodec = "windows-31j";

// A converter's error flag survives resetState() with ICU, so after one refusal
// every later text would look refused too: a converter that refused is replaced.
template <typename Converter>
void renew(std::optional<Converter>& converter) {
    converter.emplace(kCodec, QStringConverter::Flag::Stateless);
}

// ICU's control codes as Windows reads them, and back (see Cp932.cpp). The three
// bytes are never part of a two-byte character, so each stands for itself.
char16_t windowsControl(char16_t unit) {
    switch (unit) {
        case 0x001C:
            return 0x001A;
        case 0x007F:
            return 0x001C;
        case 0x001A:
            return 0x007F;
        default:
            return unit;
    }
}
char16_t icuControl(char16_t unit) {
    switch (unit) {
        case 0x001A:
            return 0x001C;
        case 0x001C:
            return 0x007F;
        case 0x007F:
            return 0x001A;
        default:
            return unit;
    }
}
bool isControl(char16_t unit) {
    return unit == 0x1A || unit == 0x1C || unit == 0x7F;
}
// Three searches by the C library's memchr, which reads many bytes at a step: a
// loop over the bytes here took a seventh of loading a large catalogue.
bool holdsControl(QByteArrayView bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    return size > 0 && (std::memchr(bytes.data(), 0x1A, size) != nullptr ||
                        std::memchr(bytes.data(), 0x1C, size) != nullptr ||
                        std::memchr(bytes.data(), 0x7F, size) != nullptr);
}
bool holdsControl(QStringView text) {
    bool found = false;
    for (const QChar character : text) {
        found |= isControl(character.unicode());
    }
    return found;
}

}  // namespace

struct Decoder::State {
    std::optional<QStringDecoder> decoder;
};
struct Encoder::State {
    std::optional<QStringEncoder> encoder;
};

Decoder::Decoder() : state_(std::make_unique<State>()) {
    renew(state_->decoder);
}
Decoder::~Decoder() = default;

bool Decoder::isValid() const {
    return state_->decoder->isValid();
}

bool Decoder::decode(QByteArrayView bytes, QString* text) {
    std::optional<QStringDecoder>& decoder = state_->decoder;
    decoder->resetState();
    // Kept in a QString: decode() returns a lazy result that converts nothing
    // until it is turned into a string.
    *text = decoder->decode(bytes);
    if (decoder->hasError()) {
        renew(decoder);
        return false;
    }
    if (holdsControl(bytes)) {
        for (QChar& character : *text) {
            character = QChar(windowsControl(character.unicode()));
        }
    }
    return true;
}

Encoder::Encoder() : state_(std::make_unique<State>()) {
    renew(state_->encoder);
}
Encoder::~Encoder() = default;

bool Encoder::isValid() const {
    return state_->encoder->isValid();
}

bool Encoder::encode(QStringView text, QByteArray* bytes) {
    if (hasOneWayCharacter(text)) {
        bytes->clear();
        return false;
    }
    QString controls;
    if (holdsControl(text)) {
        controls = text.toString();
        for (QChar& character : controls) {
            character = QChar(icuControl(character.unicode()));
        }
        text = controls;
    }
    std::optional<QStringEncoder>& encoder = state_->encoder;
    encoder->resetState();
    *bytes = encoder->encode(text);
    if (encoder->hasError() || (!text.isEmpty() && bytes->isEmpty())) {
        renew(encoder);
        return false;
    }
    return true;
}

}  // namespace Storage::Cp932::Native
