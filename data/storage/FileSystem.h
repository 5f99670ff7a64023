#pragma once

#include <QByteArray>
#include <QString>

#include <span>

// What the file layer's calls are about: the steps of reading and writing a file,
// a failed step and what its code means, an open file, what stands at a path. The
// calls themselves go through a Disk (Disk.h), which puts the tests' seams in front
// of them; the few here need none.
//
// POSIX calls on Linux (FileSystemPosix.cpp), their Windows equivalents on
// Windows (FileSystemWindows.cpp), behind FileSystemNative.h. Only the calls and
// the error codes differ between the two: what to do with a failure is decided
// once, in SafeFile.
namespace Storage::FileSystem {

// The steps of reading and writing a file, as a failure names them.
enum class Step {
    Open,          // opening or creating a file
    Read,          // reading it
    Write,         // writing it
    Sync,          // putting its data on the disk (fdatasync, FlushFileBuffers)
    Close,         // closing it
    Truncate,      // cutting it back to an older size
    Link,          // a second name for the file (a hard link)
    Rename,        // putting a new file in place of the old one
    SyncFolder,    // putting a folder's entries on the disk (fsync of the folder)
    CreateFolder,  // making a folder
    Look,          // looking at what stands at a path (stat, GetFileAttributesExW)
    Remove,        // removing a file (a temporary file, an old backup)
};

// A failed step: which one, on which file or folder, and the system's error
// code (errno on POSIX, GetLastError() on Windows).
struct Failure {
    Step step = Step::Open;
    int code = 0;
    QString path;
};

// What a code means for the user.
enum class Cause {
    DiskFull,        // no space left on the disk, or the user's quota is used up
    TooLarge,        // the file grew beyond what the system allows for one file
    NoPermission,    // the user may not read or write there
    ReadOnly,        // the disk or folder is read-only
    FolderInTheWay,  // a folder stands where the file should be
    FileInTheWay,    // a file stands where a folder should be
    NotFound,        // the file or a folder on its way is missing
    InUse,           // another program holds the file
    InputOutput,     // the disk failed to read or write (a failing disk, a pulled stick)
    Disconnected,    // the disk was removed or the network folder's connection was lost
    Other,
};

Cause causeOf(int code);
// The system's own words for the code (may be English on any machine).
QString systemText(int code);
// The system call behind a step, for the detail line of a message.
QString stepName(Step step);
// A code of this system that has the cause: tests inject it.
int codeFor(Cause cause);

// Whether the code says that nothing stands at the path: the file, or a folder on
// its way, is not there. Every other failure of a look means the path is there
// but cannot be reached (a stick pulled out, a lost network folder, no access).
bool isAbsence(int code);

// Whether a failed look at a file, or reading of it, means that the file cannot
// be reached (a disk gone, no access), not that a folder stands in its place.
bool outOfReach(const Failure& failure);

// What stands at a path.
enum class Kind {
    Absent,  // nothing (isAbsence)
    File,    // an ordinary file
    Folder,
    Other,  // a device, a pipe, a socket
};
struct Entry {
    Kind kind = Kind::Absent;
    // Hidden from the user: a name starting with a dot (POSIX), the hidden or the
    // system attribute (Windows).
    bool hidden = false;
};

// Whether the folder is the user's temporary folder or lies under it (Windows:
// GetTempPath, both as canonical long paths). Always false elsewhere: there,
// programs and tests are run from /tmp on purpose.
bool isUnderTemporaryFolder(const QString& folder);

// What the system says of a file: which file it is, how long, and when it last
// changed. Two looks at a file that give equal values saw the same file, unless
// it was written again within one tick of the file system's clock (FileStamp).
struct FileStat {
    bool exists = false;
    quint64 volume = 0;  // the device or volume that holds it
    quint64 index = 0;   // the file on that volume (inode, file index)
    qint64 size = 0;
    qint64 modified = 0;  // last write of its data, nanoseconds since 1970 (UTC)
    qint64 changed = 0;   // last change of its data or entry (ctime, ChangeTime); 0 where none is kept

    bool operator==(const FileStat&) const = default;
};

// An open file. Closes itself (without checking) when dropped still open.
struct File {
    static constexpr qintptr kNone = -1;  // also INVALID_HANDLE_VALUE
    qintptr handle = kNone;               // a file descriptor, or a HANDLE
    QString path;

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool isOpen() const { return handle != kNone; }
};

// Whether the code says that a file of that name exists already.
bool nameTaken(int code);
// Gives the new file the access rights of the file at path, when there is one
// (as replacing a file should keep them). Best effort.
bool copyMode(const QString& path, File& file);

bool size(File& file, qint64* bytes, Failure* failure);
bool statFile(File& file, FileStat* stat, Failure* failure);

// Another program that holds a file for a moment. On Windows a file that another
// program has open without sharing it cannot be opened against that sharing, nor
// replaced, renamed over, linked or deleted, and every Windows desk runs programs
// that open each file that just changed for tens to hundreds of milliseconds: sync
// clients uploading it, the virus scanner, the search indexer. The steps that can
// meet such a hold (opening, reading, writing, linking, renaming, removing) are
// tried again while it lasts, after pauses growing from 10 ms to at most 250 ms,
// two seconds in all; only then is the last failure reported. No other failure is
// tried again: a missing folder, a full disk or a lack of permission fail at once.
// POSIX systems have no such holds (a rename replaces an open file), so there no
// code is one and nothing is tried again.
//
// Whether the code says that another program holds the file (Windows' sharing and
// lock violations, and "access denied" where the file is found held).
bool isHold(int code);
// The longest a step waits for a hold to end, in milliseconds: the pauses' sum.
inline constexpr int kHoldPatience = 2000;
// The pause before the next try, after `tries` failed tries and `waited` ms of
// pauses; 0 when the waiting is over.
int holdPause(int tries, int waited);

namespace Detail {
// A code of this system and its cause.
struct CodeCause {
    int code;
    Cause cause;
};
}  // namespace Detail

}  // namespace Storage::FileSystem
