#pragma once

#include "data/storage/FileStamp.h"
#include "data/storage/FileSystem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Whole-or-nothing file access for the data files, on the disk when it reports
// success. Each function reports a failure as false with what failed; none of them
// shows anything (Messages turns a failure into the user's words).
namespace Storage {
class Disk;
}

namespace Storage::SafeFile {

// How a write that did not succeed ended.
struct WriteError {
    FileSystem::Failure failure;  // the step that failed
    // The new file is in place, but the folder holding it could not be synced: the
    // replace may not survive a power cut, so it is not reported as done.
    bool written = false;
    bool backup = false;  // the step belonged to keeping the backup copy
    // An append that failed could not be undone: the file may end in a cut-off line.
    bool cutBackFailed = false;
    bool refused = false;  // refused by the caller's look at the file's ends
    // The file is no longer the one the caller read (FileStamp): nothing was written.
    bool changed = false;
};

// Reads the whole file: its data, without a run of NUL bytes at its end
// (dataSize). Fails when it cannot be opened or read through. *stamp (when given)
// becomes the reading's stamp, of every byte of the file.
bool readAll(Disk& disk, const QString& path, QByteArray* bytes, FileSystem::Failure* failure,
             FileStamp* stamp = nullptr);

// Where a file's data ends: before the run of NUL bytes at its end, if any. Some
// disks keep an append's new size without its bytes when the power is cut before
// the sync (NTFS past the file's valid data length, FAT and exFAT sticks, XFS), so
// the file ends in NULs where the line should be. Code page 932 text never holds a
// NUL: such a run is no data. A NUL anywhere else is the file's own.
qsizetype dataSize(QByteArrayView bytes);

enum class Keep { Nothing, Backup };

// Replaces the file with the bytes: they go to a new file beside it, which is synced
// and then renamed over it, and the folder is synced after. With Keep::Backup the
// old file is kept in the backup folder first (Backup::make). On any failure before
// the rename the old file is untouched, and nothing new (no temporary file, no
// backup copy) is left behind. What earlier replaces of the file left behind, a
// power cut having stopped them (TemporaryFiles), is removed first, by the first
// save of the file through this disk.
//
// With a stamp that knows a reading, the file must still be the one read: it is
// compared right before the new file is put in its place, and when it changed,
// nothing is replaced and error->changed is set. On success *stamp becomes the
// reading of the file as written.
bool replace(Disk& disk, const QString& path, const QByteArray& bytes, WriteError* error,
             Keep keep = Keep::Nothing, FileStamp* stamp = nullptr);

// The first bytes and the last few thousand bytes of a file, as an append reads them.
struct Ends {
    QByteArrayView head;
    QByteArrayView tail;
    bool whole = false;  // the tail is the whole file
};

// What the caller of an append decides from the ends of a file that is not empty,
// read through the handle the line is written with.
struct EndsRules {
    // When it says so, nothing is written and error->refused is set.
    std::function<bool(const Ends&)> refuse;
    // The bytes that go before the line, given the file's last bytes: the end of a
    // last line that has none, so the new line never merges into it.
    std::function<QByteArray(QByteArrayView tail)> before;
};

// Appends the bytes (after what rules.before gives) and syncs them. On any failure
// the file is cut back to its old size (or removed again, when this append made it).
// A file that ends in a run of NUL bytes (dataSize) is replaced instead, as by
// replace() with Keep::Backup: by its data, then the line; its backup keeps it as found.
//
// With a stamp that knows a reading, the file must still be the one read when the
// line is about to be written (looked at through the same handle); when it changed,
// nothing is written and error->changed is set. On success *stamp becomes the
// reading of the file with the line, when it knew one before.
bool appendLine(Disk& disk, const QString& path, const QByteArray& line, WriteError* error,
                const EndsRules& rules = {}, FileStamp* stamp = nullptr);

}  // namespace Storage::SafeFile
