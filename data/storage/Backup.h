#pragma once

#include "data/storage/FileSystem.h"

#include <QString>
#include <QStringList>

// Dated copies of a data file, kept in the "backup" folder beside it before the
// file is replaced, so a save or a delete the perfumer regrets can be undone by hand.
namespace Storage::Backup {

// Copies kept of each file; older ones are removed after every new copy.
inline constexpr int kKeep = 20;

// The folder the copies of the file go to: "backup" beside the file.
QString folderFor(const QString& path);

// Keeps the file, when it exists, as "<file name>.<yyyyMMdd-HHmmss-zzz>" in its
// backup folder (creating that folder): a hard link to it where the file system
// has them (the replace that follows makes a new file, so the link keeps the old
// bytes and costs no copy), else a synced copy (FAT and exFAT sticks, many network
// shares). *copy is the backup's path, empty when there was nothing to keep. The
// backup folder is left for the caller to sync (SafeFile::replace does, before it
// replaces the file). False, with what failed, when no backup could be made: the
// caller must then leave the file as it is.
bool make(const QString& path, QString* copy, FileSystem::Failure* failure);

// Removes all but the newest kKeep copies of the file. Removing an old copy that
// will not go is no failure: the next save tries again.
void rotate(const QString& path);

// The copies of the file in its backup folder, oldest first.
QStringList copiesOf(const QString& path);

}  // namespace Storage::Backup
