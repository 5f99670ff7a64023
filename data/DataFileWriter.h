#pragma once

#include "data/Messages.h"
#include "data/storage/FileStamp.h"

#include <QString>

// The one way text reaches a data file: encoded in code page 932 (a character the
// file cannot hold is refused before anything is asked or written), its path
// resolved by DataPath in folder mode (which offers to create a missing data
// folder), then written durably (SafeFile), a failure put into the user's words.
namespace Module1::DataFileWriter {

enum class Written {
    Yes,
    NoPath,  // no path was obtained (the user declined to create the data folder): nothing to tell
    // Refused, failed, or the data folder cannot be reached: the message says which
    // file or folder and why; the file is as it was.
    Failed,
    Changed,  // the file is no longer the one the stamp knows: nothing was written
};

// Writes the text as the data file `file` (its relative name, as messages name it).
// Action::Append adds it at the file's end; Save and Rewrite replace the file,
// keeping the old one as a backup. With a stamp that knows a reading, the file must
// still be that one (SafeFile); on success *stamp knows the file as written.
Written write(const QString& file, const QString& text, Messages::Action action, Storage::FileStamp* stamp,
              QString* message);

}  // namespace Module1::DataFileWriter
