#pragma once

#include "data/storage/FileSystem.h"

#include <QString>
#include <QStringList>

namespace Storage {
class Disk;
}

// Dated copies of a data file, kept in the "backup" folder beside it before the
// file is replaced, so a save or a delete the perfumer regrets can be undone by hand.
namespace Storage::Backup {

// Copies kept of each file; older ones are removed after every new copy.
inline constexpr int kKeep = 20;

// The folder the copies of the file go to: "backup" beside the file.
QString folderFor(const QString& path);

// Keeps the file, when it exists, in its backup folder (creating that folder) as
// "<name> <local date> <local time> (<number>)<extension>", e.g. for "ベース情報.txt"
// "ベース情報 2026-12-15 082732 (3).txt" (the date and time the disk's clock gives):
// which file and when, in words a person
// reads, and the file's own extension at the end, so that it opens where the file
// opens. The number counts the file's copies up, one more than its newest copy:
// the time alone cannot tell their order when two saves fall in one second, the
// clock is set back or an hour repeats at the end of summer time.
//
// A hard link to the file where the file system has them (the replace that
// follows makes a new file, so the link keeps the old bytes and costs no copy),
// else a synced copy (FAT and exFAT sticks, many network shares). *copy is the
// backup's path, empty when there was nothing to keep. The backup folder is left
// for the caller to sync (SafeFile::replace does, before it replaces the file).
// False, with what failed, when no backup could be made: the caller must then
// leave the file as it is.
bool make(Disk& disk, const QString& path, QString* copy, FileSystem::Failure* failure);

// Removes all but the newest kKeep copies of the file. Removing an old copy that
// will not go is no failure: the next save tries again.
void rotate(Disk& disk, const QString& path);

// The names of the file's copies in its backup folder, oldest first: copies named
// by earlier versions ("<file name>.<yyyyMMdd-HHmmss-zzz>", UTC) before all
// others, in the order of their times, then the others by their numbers.
QStringList copiesOf(const QString& path);

}  // namespace Storage::Backup
