#pragma once

#include "data/storage/SafeFile.h"

#include <QByteArrayView>

// Telling a file that another editor saved as UTF-8 from a code page 932 one, by
// its bytes alone.
namespace Storage::Utf8 {

enum class Kind {
    None,        // not UTF-8, or ASCII only (the same bytes in both encodings)
    Plain,       // valid UTF-8 with a non-ASCII character
    WithMark,    // starts with the byte-order mark and is valid UTF-8 after it
    BrokenMark,  // starts with the byte-order mark but is not valid UTF-8 after it
};

Kind kindOf(QByteArrayView bytes);

// Whether a file looks like UTF-8 from its first and last bytes (as
// SafeFile::appendLine reads them): a byte-order mark, or whole UTF-8 lines with a
// non-ASCII character at its end. A file that another editor saved while the
// program held its contents must not get a code page 932 line.
bool endsLikeUtf8(const SafeFile::Ends& ends);

// The 1-based line (counted by LF) of the first byte that is not valid UTF-8, or 0.
qsizetype firstInvalidLine(QByteArrayView bytes);

// The byte-order mark's length, for the text after it.
inline constexpr qsizetype kMarkSize = 3;

}  // namespace Storage::Utf8
