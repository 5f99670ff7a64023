#pragma once

#include "storage/FileStamp.h"
#include "storage/SafeFile.h"

#include <QByteArrayView>
#include <QString>

namespace Module1 {

// How a reading of a data file ended. Failed means the file is there but could
// not be reached or read through, does not decode, or is a UTF-8 file the user
// chose not to convert; the message then names the file and the reason.
struct FileRead {
    enum Status { Missing, Loaded, Failed };
    Status status = Missing;
    QString message;
    // What the text was read from: the file as read (or as converted), absent when
    // it was missing, no reading when it failed.
    FileStamp stamp;
};

// Reads the data file at path (named `file` as the user knows it) as text.
//
// The data files are code page 932, but other editors save them as UTF-8 (new
// files in Windows Notepad since 2019, "CSV UTF-8" in spreadsheets, every Linux
// editor). Read as code page 932 such a file shows as mojibake, and saving or
// appending would store it. So a file that starts with a UTF-8 byte-order mark,
// or is valid UTF-8 holding at least one non-ASCII character (a real code page 932
// file with Japanese text practically never is), is offered for conversion: on OK
// it is rewritten in code page 932 with CR LF, its original kept as a backup, and
// read on; declined, or when it cannot be converted, the reading fails with
// nothing written. Every screen that reads a data file gets this by reading here.
// The result's stamp identifies what was read (absent for a missing file).
FileRead readDataFile(const QString& file, const QString& path, QString* text);

namespace Utf8 {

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

}  // namespace Utf8
}  // namespace Module1
