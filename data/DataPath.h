#pragma once

#include "data/Consent.h"
#include "data/Result.h"

#include <QString>

#include <optional>

namespace Storage {
class Disk;
}

namespace Module1 {

// The two data files, as the messages name them.
inline const QString kBaseFile = QStringLiteral("VBdata\\ベース情報.txt");
inline const QString kSampleFile = QStringLiteral("VBdata\\試作処方.txt");
// The data folder, as the messages name it.
inline const QString kDataFolder = QStringLiteral("VBdata");

// What DataPath is asked about.
enum class PathMode {
    File,    // is the file there?
    Folder,  // is the data folder there, and if not, may it be created?
};

// What DataPath found.
enum class PathStatus {
    // Empty text: open nothing, write nothing (no file; the data folder declined, or
    // a file where it should be).
    NotThere,
    Found,  // the full path
    // The file or folder is there but cannot be reached (a USB stick pulled out, a
    // lost network folder, no access, a program folder gone with its disk), or the
    // data folder could not be made: the message says which and why. Nothing was made.
    Unreachable,
    // The data folder is missing and the user has not answered yet: nothing was
    // made; ask, and call again with the answer.
    NeedsAnswer,
};
struct DataPathAnswer : Result<PathStatus> {
    QString path;  // with Found: the full path; otherwise empty text
};

// The data folder beside the program, where every data file's path is resolved,
// and the disk its files are read and written through. Nothing is cached: every
// call looks at the file system afresh.
class DataFolder {
  public:
    DataFolder(QString programFolder, Storage::Disk& disk);

    // The folder that holds the program.
    const QString& programFolder() const { return programFolder_; }

    // Resolves a relative data file name under the program folder. File mode: the
    // full path when an ordinary file is there, else empty. Folder mode: the full
    // path when the data folder is there; when it is missing, a question first
    // (MakeDataFolder, and before it DataFolderUnderTemporary where the program runs
    // from a temporary folder), then with a yes the folder is made, with a no the
    // path is empty. A data folder that is a file gives empty text, nothing asked.
    DataPathAnswer DataPath(const QString& relativeName, PathMode mode, const Consent& consent = {}) const;

    // The full path DataPath composes, whatever stands there (or nothing): for looking
    // at a file the program read before, never for opening one to write.
    QString fullPath(const QString& relativeName) const;

    // What the data files are read and written through (data/ only: storage's own).
    Storage::Disk& disk() const { return disk_; }

  private:
    QString programFolder_;
    Storage::Disk& disk_;
};

}  // namespace Module1
