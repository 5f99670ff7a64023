#pragma once

#include <QString>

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

// Resolves a relative data file name under the program folder. File mode: the
// full path when an ordinary file is there, else empty. Folder mode: the full
// path when the data folder is there, after offering to create it when it is
// missing; empty when the user declines or the folder cannot be used. Empty text
// always means: open nothing, write nothing.
//
// Only a file or folder that is absent counts as missing. One that is there but
// cannot be reached (a USB stick pulled out, a network folder whose connection was
// lost, a folder the user may not read, a program folder that has vanished with
// its disk) gives empty text too, nothing asked and nothing made, and
// *unreachable becomes the message that names it and says why; it stays empty
// otherwise.
QString DataPath(const QString& relativeName, PathMode mode, QString* unreachable);

// The full path DataPath composes, whatever stands there (or nothing): for looking
// at a file the program read before, never for opening one to write.
QString dataFullPath(const QString& relativeName);

}  // namespace Module1
