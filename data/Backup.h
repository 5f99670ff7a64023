#pragma once

#include <QString>
#include <QStringList>

// Dated copies of a data file, kept in the "backup" folder beside it before the
// file is replaced, so a save or a delete the perfumer regrets can be undone by hand.
namespace Backup {

// Copies kept of each file; older ones are removed after every new copy.
inline constexpr int kKeep = 20;

// The folder the copies of the file go to: "backup" beside the file.
QString folderFor(const QString& path);

// Copies the file, when it exists, to "<file name>.<yyyyMMdd-HHmmss-zzz>" in its
// backup folder (creating that folder), then removes all but the newest kKeep
// copies of it. False with a reason when no whole copy could be made: the caller
// must then leave the file as it is.
bool keepCopy(const QString& path, QString* error);

// The copies of the file in its backup folder, oldest first.
QStringList copiesOf(const QString& path);

}  // namespace Backup
