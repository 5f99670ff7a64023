#pragma once

#include "data/storage/FileStamp.h"

#include <QString>

namespace Module1 {

// How a reading of a data file ended. Failed means the file is there but could
// not be reached or read through, does not decode, is too large, or is a UTF-8
// file the user chose not to convert; the message then names the file and the reason.
struct FileRead {
    enum class Status { Missing, Loaded, Failed };
    Status status = Status::Missing;
    QString message;
    // What the text was read from: the file as read (or as converted), absent when
    // it was missing, no reading when it failed.
    Storage::FileStamp stamp;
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
// A text longer than the tables' spans can address (SpanTable) fails as too large.
FileRead readDataFile(const QString& file, const QString& path, QString* text);

}  // namespace Module1
