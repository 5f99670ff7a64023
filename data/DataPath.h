#pragma once

#include <QString>

namespace Module1 {

// The two data files, as the messages name them.
inline const QString kBaseFile = QStringLiteral("VBdata\\ベース情報.txt");
inline const QString kSampleFile = QStringLiteral("VBdata\\試作処方.txt");

inline constexpr int kFileMode = 0;
inline constexpr int kFolderMode = 1;

// Resolves a relative data file name under the program folder. File mode (0):
// the full path when an ordinary file is there, else empty. Folder mode (any
// other value): the full path when the data folder is there, after offering to
// create it when it is missing; empty when the user declines or the folder
// cannot be used. Empty text always means: open nothing, write nothing.
QString DataPath(const QString& relativeName, int mode);

// The full path DataPath composes, whatever stands there (or nothing): for looking
// at a file the program read before, never for opening one to write.
QString DataFullPath(const QString& relativeName);

}  // namespace Module1
