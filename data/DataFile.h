#pragma once

#include "data/Consent.h"
#include "data/FileRead.h"
#include "data/storage/FileStamp.h"

#include <QString>

// Reading a data file, shared by the catalogue and the samples. Private to data/:
// it hands out what the text was read from (a storage stamp), which stays inside
// the object that read it.
namespace Storage {
class Disk;
}

namespace Module1 {

// Reads the data file at path (named `file` as the user knows it) as text.
//
// The data files are code page 932, but other editors save them as UTF-8 (new
// files in Windows Notepad since 2019, "CSV UTF-8" in spreadsheets, every Linux
// editor). Read as code page 932 such a file shows as mojibake, and saving or
// appending would store it. So a file that starts with a UTF-8 byte-order mark,
// or is valid UTF-8 holding at least one non-ASCII character (a real code page 932
// file with Japanese text practically never is), needs the user's consent
// (Question::ConvertFromUtf8): without an answer yet the reading comes back asking,
// having read nothing and changed nothing; with a yes the file is rewritten in code
// page 932 with CR LF, its original kept as a backup, and read on; with a no, or
// when it cannot be converted, the reading fails with nothing written. Every
// reading of a data file goes through here.
// *stamp identifies what was read (absent for a missing file; no reading when it failed).
// A text longer than the tables' spans can address (SpanTable) fails as too large.
FileRead readDataFile(Storage::Disk& disk, const QString& file, const QString& path, const Consent& consent,
                      QString* text, Storage::FileStamp* stamp);

}  // namespace Module1
