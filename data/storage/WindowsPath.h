#pragma once

#include <QString>

// Paths as the Windows file calls take them at any length. A plain path
// ("C:\Users\…") reaches only 260 characters unless the program is long-path aware
// and the system allows it (a setting off by default); the long form ("\\?\C:\…",
// "\\?\UNC\server\share\…") reaches about 32,000 on any Windows, and a synced
// Documents folder with the program, its data folder and a backup's name in it
// passes 260 soon enough. Plain functions of the text, built on every platform,
// so that their tests run on Linux too.
namespace Storage::WindowsPath {

// The long form of path. Windows takes that form literally, without the clean-up
// it gives a plain path, so it is done here first: "/" becomes "\", repeated
// separators and "." go, ".." takes the folder before it (never above the drive
// or the share). A relative path is taken from currentFolder (as Windows would,
// from the current folder), and one starting with "\" from its drive or share.
// Left as they are: a path already in the long form or naming a device ("\\.\"),
// and what cannot be made absolute here (a drive's own current folder, "C:name";
// a relative path with no absolute currentFolder; "\\server" without a share).
QString longForm(const QString& path, const QString& currentFolder);

// The path as a person writes it: the long form's prefix taken off ("\\?\C:\a"
// is "C:\a", "\\?\UNC\server\share" is "\\server\share"); any other path as it is.
QString plainForm(const QString& path);

}  // namespace Storage::WindowsPath
