#pragma once

#include "data/storage/FileSystem.h"

#include <QString>
#include <QStringView>

#include <functional>

// The files a save writes before it puts them in place: the new file beside the one
// it replaces, the copy a backup is written through where the disk has no hard
// links. A power cut between writing such a file and putting it in place leaves it
// behind (the sync of a folder made for the backups makes its name durable too).
// So it is named to be told from data at a glance, by a person and by the program,
// and the first save of the same file in a later run removes what earlier saves left.
namespace Storage {
class Disk;
}

namespace Storage::TemporaryFiles {

// How long after its last change a temporary file counts as left behind. Another
// copy of the program, on another computer sharing the folder, may be writing one
// right now; no save takes an hour.
inline constexpr qint64 kLeftBehindAfterSeconds = 3600;

// Makes a new file beside the target, named "<target's name>.saving-<six letters or
// digits>.tmp" (ベース情報.txt.saving-k3x9q2.tmp), that no one else uses.
bool createBeside(Disk& disk, const QString& target, FileSystem::File* file, FileSystem::Failure* failure);

// The name of the file a temporary file of that name was made for, or empty when
// the name is not one of this naming.
QString targetOf(QStringView name);

// Removes from the folder the temporary files made for a file the predicate takes
// (by its name), when they were last changed more than kLeftBehindAfterSeconds ago.
// Nothing else is touched, and nothing that cannot be looked at or removed is a
// failure: a later run tries again.
//
// Ages are measured by the real clock, as file times are, not by the clock a test
// may set on the disk to date the backups.
void removeLeftBehind(Disk& disk, const QString& folder,
                      const std::function<bool(QStringView target)>& madeFor);

// Removes the file at path when it was last changed more than
// kLeftBehindAfterSeconds ago; for what the caller knows to be left behind.
void removeIfLeftBehind(Disk& disk, const QString& path);

}  // namespace Storage::TemporaryFiles
