#pragma once

#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

// The text a reader sees for the fuzzer's bytes: decoded as code page 932 when
// they are valid, else taken byte for byte, so the readers also meet text the
// decoder would have refused.
inline QString fuzzText(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    Storage::Cp932::Problem error;
    if (Storage::Cp932::decode(bytes, &text, &error)) {
        // What decodes must encode again and read back as the same text: the writers
        // rely on it. (Not always to the same bytes: the code page has characters
        // with two codes, and the writer picks one.)
        QByteArray again;
        QString back;
        if (!Storage::Cp932::encode(text, &again, &error) || !Storage::Cp932::decode(again, &back, &error) ||
            back != text) {
            std::abort();
        }
        return text;
    }
    if (error.kind == Storage::Cp932::Problem::Kind::None) {
        std::abort();  // a refusal always says why
    }
    return QString::fromLatin1(bytes);
}

// Texts the file formats carry unchanged: no double quote, no line end, and for
// the sample file no comma either.
inline bool carriedWhole(const QString& text, bool commaAllowed) {
    return QuotedLines::canStore(
        text, commaAllowed ? QuotedLines::Reading::Quoted : QuotedLines::Reading::SplitAtCommas);
}

#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            std::abort();     \
        }                     \
    } while (false)
