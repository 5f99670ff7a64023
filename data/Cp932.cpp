#include "Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {
namespace {

// The ICU name of the Windows variant: 0x5C is U+005C and 0x8160 is U+FF5E, as
// files written on the perfumer's Windows machines expect.
constexpr auto kCodec = "windows-31j";

QString describe(QStringView character) {
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character[0].unicode();
    return QStringLiteral("“%1” (U+%2)")
        .arg(character.toString(), QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}

bool encodesCleanly(QStringView piece) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(piece);
    return !encoder.hasError() && !bytes.isEmpty();
}

}  // namespace

bool decode(QByteArrayView bytes, QString* text, QString* error) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        if (error) {
            *error = QStringLiteral("the code page 932 converter is not available");
        }
        return false;
    }
    QString decoded = decoder.decode(bytes);
    if (!decoder.hasError()) {
        if (text) {
            *text = std::move(decoded);
        }
        return true;
    }
    if (error) {
        // Only on failure: find the first line that does not decode on its own.
        qsizetype line = 1;
        qsizetype start = 0;
        while (start <= bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0) {
                end = bytes.size();
            }
            QStringDecoder lineDecoder(kCodec, QStringConverter::Flag::Stateless);
            (void)lineDecoder.decode(bytes.sliced(start, end - start));
            if (lineDecoder.hasError()) {
                break;
            }
            ++line;
            start = end + 1;
        }
        *error = QStringLiteral("line %1 is not valid Shift_JIS (code page 932)").arg(line);
    }
    return false;
}

bool encode(QStringView text, QByteArray* bytes, QString* error) {
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray encoded = encoder.encode(text);
    if (!encoder.hasError()) {
        if (bytes) {
            *bytes = std::move(encoded);
        }
        return true;
    }
    if (error) {
        *error = QStringLiteral("the character %1 cannot be stored in Shift_JIS (code page 932)")
                     .arg(firstUnencodable(text));
    }
    return false;
}

QString firstUnencodable(QStringView text) {
    if (encodesCleanly(text) || text.isEmpty()) {
        return QString();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(i, width);
        if (!encodesCleanly(character)) {
            return describe(character);
        }
        i += width - 1;
    }
    return QString();
}

}  // namespace Cp932
