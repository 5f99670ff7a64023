#include "data/storage/Cp932.h"

#include "data/storage/Cp932Converter.h"
#include "data/storage/Cp932Table.h"

#include <memory>
#include <utility>

namespace Storage::Cp932 {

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
bool Native::isOneWayCharacter(char16_t unit) {
    return unit == 0x0080 || unit == 0xF86F || (unit >= 0xF8F0 && unit <= 0xF8F3);
}

bool Native::hasOneWayCharacter(QStringView text) {
    bool found = false;  // no early exit, so the loop vectorises
    for (const QChar character : text) {
        found |= isOneWayCharacter(character.unicode());
    }
    return found;
}

namespace {

// Read from the platform's converter, which the table keeps for the pairs it asks later.
const ReadingTable& readingTable() {
    static const ReadingTable table = [] {
        auto converter = std::make_shared<Native::Decoder>();
        return ReadingTable(converter->isValid()
                                ? ReadingTable::Read([converter](QByteArrayView bytes, QString* text) {
                                      return converter->decode(bytes, text);
                                  })
                                : ReadingTable::Read());
    }();
    return table;
}

}  // namespace

bool decode(QByteArrayView bytes, QString* text, Problem* problem) {
    // The converter only for what the table does not hold, which it reads or refuses.
    QString decoded;
    if (readingTable().decode(bytes, &decoded)) {
        if (text) {
            *text = std::move(decoded);
        }
        return true;
    }
    Native::Decoder decoder;
    if (!decoder.isValid()) {
        if (problem) {
            *problem = {Problem::Kind::NoConverter};
        }
        return false;
    }
    if (decoder.decode(bytes, &decoded)) {
        if (text) {
            *text = std::move(decoded);
        }
        return true;
    }
    if (problem) {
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
        *problem = {Problem::Kind::Undecodable, line};
    }
    return false;
}

bool encode(QStringView text, QByteArray* bytes, Problem* problem) {
    Native::Encoder encoder;
    QByteArray encoded;
    if (!encoder.isValid()) {
        if (problem) {
            *problem = {Problem::Kind::NoConverter};
        }
        return false;
    }
    if (encoder.encode(text, &encoded)) {
        if (bytes) {
            *bytes = std::move(encoded);
        }
        return true;
    }
    if (problem) {
        const QList<Problem> found = unencodable(text, 1);
        *problem = found.isEmpty() ? Problem{Problem::Kind::Unencodable} : found.first();
    }
    return false;
}

QList<Problem> unencodable(QStringView text, qsizetype limit) {
    QList<Problem> found;
    QList<char32_t> seen;
    qsizetype line = 1;
    // One converter for all the characters: a fresh one per character would make
    // a refusal near the end of a large catalogue take seconds.
    Native::Encoder encoder;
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
            found.append({Problem::Kind::Unencodable, line, character.toString()});
        }
    }
    return found;
}

}  // namespace Storage::Cp932
