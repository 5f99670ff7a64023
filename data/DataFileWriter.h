#pragma once

#include "data/Consent.h"
#include "data/Messages.h"
#include "data/WriteResult.h"
#include "data/storage/FileStamp.h"

#include <QString>

namespace Module1 {
class DataFolder;
}

// How the catalogue and the sample lines reach their files: encoded in code page
// 932 (a character the file cannot hold is refused before anything is asked or
// written), the path resolved by DataPath in folder mode (a missing data folder
// comes back as a question), then written durably (SafeFile), a failure put into
// the user's words. Private to data/, like the stamps it takes. `file` is the data
// file's relative name, as messages name it. With a stamp that knows a reading, the
// file must still be that one (SafeFile), or nothing is written
// (WriteStatus::Changed); on success *stamp knows the file as written. (A UTF-8
// file converted on reading is written by readDataFile: its file is there, and its
// refusal names every character.)
namespace Module1::DataFileWriter {

// Adds the line at the file's end, after ending the file's last line where it has no end.
WriteResult append(const DataFolder& folder, const QString& file, const QString& line, const Consent& consent,
                   Storage::FileStamp* stamp);

// Replaces the file with the text, keeping the old one as a backup. The action
// (Save, Rewrite) is what a message says was being done.
WriteResult replace(const DataFolder& folder, const QString& file, const QString& text,
                    Messages::Action action, const Consent& consent, Storage::FileStamp* stamp);

}  // namespace Module1::DataFileWriter
