#include "Cp932.h"

#include "Messages.h"

#include <climits>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace Cp932 {
namespace {

QString describe(QStringView character) {
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    return QStringLiteral("“%1” (U+%2)")
        .arg(character.toString(),
             QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}

// Both platforms give the same results: Microsoft's table of code page 932, in
// which every character read from a file is stored as the same bytes again. The
// platforms' converters differ in a few places, mended here:
//  - ICU's "windows-31j" swaps three control codes the IBM way (byte 0x1A reads
//    as U+001C, 0x1C as U+007F, 0x7F as U+001A); Windows reads each as itself,
//    and so does this unit on both.
//  - Some characters are written by one converter but never read back as
//    themselves: U+0080 and U+F8F0 to U+F8F3 by Windows (as 0x80, 0xA0, 0xFD to
//    0xFF), U+F86F by ICU (as 0x8782, which reads as "№"). Both refuse to write
//    them, and both refuse the lone byte 0x80 on reading, as ICU does.
bool isOneWayCharacter(char16_t unit) {
    return unit == 0x0080 || unit == 0xF86F || (unit >= 0xF8F0 && unit <= 0xF8F3);
}

bool hasOneWayCharacter(QStringView text) {
    bool found = false;  // no early exit, so the loop vectorises
    for (const QChar character : text) {
        found |= isOneWayCharacter(character.unicode());
    }
    return found;
}

#ifdef Q_OS_WIN

// Qt on Windows has no ICU and so no code page 932; Windows has the table itself.
class Decoder {
  public:
    bool isValid() const { return true; }
    bool decode(QByteArrayView bytes, QString* text) {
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
};

class Encoder {
  public:
    bool isValid() const { return true; }
    bool encode(QStringView text, QByteArray* bytes) {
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
};

#else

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

// ICU's control codes as Windows reads them, and back (see above). The three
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
bool holdsControl(QByteArrayView bytes) {
    bool found = false;  // no early exit, so the loop vectorises
    for (const char byte : bytes) {
        found |= isControl(static_cast<uchar>(byte));
    }
    return found;
}
bool holdsControl(QStringView text) {
    bool found = false;
    for (const QChar character : text) {
        found |= isControl(character.unicode());
    }
    return found;
}

class Decoder {
  public:
    Decoder() { renew(m_decoder); }
    bool isValid() const { return m_decoder->isValid(); }
    bool decode(QByteArrayView bytes, QString* text) {
        m_decoder->resetState();
        // Kept in a QString: decode() returns a lazy result that converts nothing
        // until it is turned into a string.
        *text = m_decoder->decode(bytes);
        if (m_decoder->hasError()) {
            renew(m_decoder);
            return false;
        }
        if (holdsControl(bytes)) {
            for (QChar& character : *text) {
                character = QChar(windowsControl(character.unicode()));
            }
        }
        return true;
    }

  private:
    std::optional<QStringDecoder> m_decoder;
};

class Encoder {
  public:
    Encoder() { renew(m_encoder); }
    bool isValid() const { return m_encoder->isValid(); }
    bool encode(QStringView text, QByteArray* bytes) {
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
        m_encoder->resetState();
        *bytes = m_encoder->encode(text);
        if (m_encoder->hasError() || (!text.isEmpty() && bytes->isEmpty())) {
            renew(m_encoder);
            return false;
        }
        return true;
    }

  private:
    std::optional<QStringEncoder> m_encoder;
};

#endif

}  // namespace

bool decode(QByteArrayView bytes, QString* text, QString* error) {
    Decoder decoder;
    if (!decoder.isValid()) {
        if (error) {
            *error = Messages::noCp932Converter();
        }
        return false;
    }
    QString decoded;
    if (decoder.decode(bytes, &decoded)) {
        if (text) {
            *text = std::move(decoded);
        }
        return true;
    }
    if (error) {
        // Only on failure: find the first line that does not decode on its own. LF
        // is never the second byte of a character, so lines decode independently.
        qsizetype line = 1;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0) {
                end = bytes.size();
            }
            if (!decoder.decode(bytes.sliced(start, end - start), &decoded)) {
                break;
            }
            ++line;
            start = end + 1;
        }
        *error = Messages::notCp932(line);
    }
    return false;
}

bool encode(QStringView text, QByteArray* bytes, QString* error) {
    Encoder encoder;
    QByteArray encoded;
    if (encoder.isValid() && encoder.encode(text, &encoded)) {
        if (bytes) {
            *bytes = std::move(encoded);
        }
        return true;
    }
    if (error) {
        const QString character = firstUnencodable(text);
        *error = character.isEmpty() ? Messages::unstorableText() : Messages::unstorableCharacter(character);
    }
    return false;
}

QString firstUnencodable(QStringView text) {
    const QList<Unencodable> found = unencodable(text, 1);
    return found.isEmpty() ? QString() : found.first().described;
}

QList<Unencodable> unencodable(QStringView text, qsizetype limit) {
    QList<Unencodable> found;
    QList<char32_t> seen;
    qsizetype line = 1;
    // One converter for all the characters: a fresh one per character would make
    // a refusal near the end of a large catalogue take seconds.
    Encoder encoder;
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size() && found.size() < limit; ++i) {
        if (text[i].unicode() < 0x80) {
            line += text[i] == u'\n';
            continue;  // ASCII is stored as itself
        }
        const qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, width);
        i += width - 1;
        if (encoder.encode(character, &bytes)) {
            continue;
        }
        const char32_t code =
            width == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        if (!seen.contains(code)) {
            seen.append(code);
            found.append({describe(character), line});
        }
    }
    return found;
}

}  // namespace Cp932
