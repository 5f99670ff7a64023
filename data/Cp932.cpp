#include "Cp932.h"

#include "Messages.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {
namespace {

// The ICU name of the Windows variant: 0x5C is U+005C and 0x8160 is U+FF5E, as
// files written on the perfumer's Windows machines expect. The converter uses no
// fallback mappings, so every text it accepts decodes back to itself.
constexpr auto kCodec = "windows-31j";

QString describe(QStringView character) {
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    return QStringLiteral("“%1” (U+%2)")
        .arg(character.toString(),
             QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

bool decode(QByteArrayView bytes, QString* text, QString* error) {
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        if (error) {
            *error = Messages::noCp932Converter();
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
        // Only on failure: find the first line that does not decode on its own. LF
        // is never the second byte of a character, so lines decode independently.
        // The line is the first one after which a new converter's error flag is up
        // (whether or not the flag stays up, the first time it shows is the line).
        QStringDecoder lineDecoder(kCodec, QStringConverter::Flag::Stateless);
        qsizetype line = 1;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0) {
                end = bytes.size();
            }
            // Kept in a QString: decode() returns a lazy result that converts nothing
            // until it is turned into a string.
            const QString decodedLine = lineDecoder.decode(bytes.sliced(start, end - start));
            if (lineDecoder.hasError()) {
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
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray encoded = encoder.encode(text);
    if (encoder.isValid() && !encoder.hasError()) {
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
    // One converter, reset for each character: a fresh one per character would make
    // a refusal near the end of a large catalogue take seconds.
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < text.size() && found.size() < limit; ++i) {
        if (text[i].unicode() < 0x80) {
            line += text[i] == u'\n';
            continue;  // ASCII is stored as itself
        }
        const qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, width);
        i += width - 1;
        encoder.resetState();
        const QByteArray bytes = encoder.encode(character);
        if (!encoder.hasError() && !bytes.isEmpty()) {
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
