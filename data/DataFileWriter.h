#pragma once

#include "data/Messages.h"
#include "data/WriteResult.h"
#include "data/storage/FileStamp.h"

#include <QString>

// The one way text reaches a data file: encoded in code page 932 (a character the
// file cannot hold is refused before anything is asked or written), its path
// resolved by DataPath in folder mode (which offers to create a missing data
// folder), then written durably (SafeFile), a failure put into the user's words.
// `file` is the data file's relative name, as messages name it. With a stamp that
// knows a reading, the file must still be that one (SafeFile), or nothing is written
// (WriteStatus::Changed); on success *stamp knows the file as written.
namespace Module1::DataFileWriter {

// Adds the line at the file's end, after ending the file's last line where it has no end.
WriteResult append(const QString& file, const QString& line, Storage::FileStamp* stamp);

// Replaces the file with the text, keeping the old one as a backup. The action
// (Save, Rewrite) is what a message says was being done.
WriteResult replace(const QString& file, const QString& text, Messages::Action action,
                    Storage::FileStamp* stamp);

}  // namespace Module1::DataFileWriter
