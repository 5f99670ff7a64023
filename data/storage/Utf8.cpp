#include "data/storage/Utf8.h"

#include <cstring>

namespace Storage::Utf8 {
namespace {

constexpr char kMark[] = "\xEF\xBB\xBF";

// The offset of the first byte that is not part of valid UTF-8 (no overlong forms,
// no surrogates, nothing beyond U+10FFFF), or -1. *nonAscii tells whether the
// bytes hold a character beyond ASCII. Hand-written because it must stop at the
// first error: a code page 932 file fails within its first Japanese character,
// where a decoder would convert the whole file first.
qsizetype firstInvalid(QByteArrayView bytes, bool* nonAscii) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    *nonAscii = false;
    qsizetype i = 0;
    while (i < n) {
        // ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            quint64 word = 0;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) != 0) {
                break;
            }
            i += 8;
        }
        if (i >= n) {
            break;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;  // the range of the second byte
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
            high = c == 0xED ? 0x9F : 0xBF;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
        } else {
            return i;
        }
        if (i + length > n || p[i + 1] < low || p[i + 1] > high) {
            return i;
        }
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return i;
            }
        }
        *nonAscii = true;
        i += length;
    }
    return -1;
}

}  // namespace

Kind kindOf(QByteArrayView bytes) {
    bool nonAscii = false;
    if (bytes.startsWith(kMark)) {
        return firstInvalid(bytes.sliced(kMarkSize), &nonAscii) < 0 ? Kind::WithMark : Kind::BrokenMark;
    }
    return firstInvalid(bytes, &nonAscii) < 0 && nonAscii ? Kind::Plain : Kind::None;
}

bool endsLikeUtf8(const SafeFile::Ends& ends) {
    if (ends.head.startsWith(kMark)) {
        return true;
    }
    // Unless the tail is the whole file, it starts at the first whole line: a
    // character never takes more than one line.
    const qsizetype start = ends.whole ? 0 : ends.tail.indexOf('\n') + 1;
    return kindOf(ends.tail.sliced(start)) == Kind::Plain;
}

qsizetype firstInvalidLine(QByteArrayView bytes) {
    bool nonAscii = false;
    const qsizetype at = firstInvalid(bytes, &nonAscii);
    return at < 0 ? 0 : bytes.first(at).count('\n') + 1;
}

}  // namespace Storage::Utf8
