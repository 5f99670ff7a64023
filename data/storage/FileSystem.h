#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

// The system calls that put the data files on the disk, each a thin wrapper that
// reports the system's error code. Every result is checked by the callers
// (SafeFile, Backup). Tests make any step fail through injectFailure(), the one
// seam of this unit, so a fault at each step can be tried without a failing disk.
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

// Looks at what stands at path. Absence is an answer (Kind::Absent); a path that
// cannot be reached fails with the system's code, which isAbsence() never takes.
bool look(const QString& path, Entry* entry, Failure* failure);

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

// Opens an existing file for reading.
bool openRead(const QString& path, File* file, Failure* failure);
// The same for a look at a file before writing it (FileStamp): a failure injected
// for the write's own steps is left to them.
bool openToLook(const QString& path, File* file, Failure* failure);
// Opens a file for reading and writing, creating it when it is missing (*created tells).
bool openReadWrite(const QString& path, File* file, bool* created, Failure* failure);
// Creates a file that must not exist yet.
bool createNew(const QString& path, File* file, Failure* failure);
// Whether the code says that a file of that name exists already.
bool nameTaken(int code);
// Gives the new file the access rights of the file at path, when there is one
// (as replacing a file should keep them). Best effort.
bool copyMode(const QString& path, File& file);

bool size(File& file, qint64* bytes, Failure* failure);
// The file at path; a missing file is no failure (stat->exists is false), a file
// that cannot be reached is (Step::Look).
bool statPath(const QString& path, FileStat* stat, Failure* failure);
bool statFile(File& file, FileStat* stat, Failure* failure);
// Reads up to count bytes at offset; fewer only at the end of the file.
bool readAt(File& file, qint64 offset, QByteArray* bytes, qint64 count, Failure* failure);
// Reads the whole file from its start, on to its end when it grew since its size was read.
bool readToEnd(File& file, QByteArray* bytes, Failure* failure);
// Writes every byte at offset, going on after short writes; fails on the first error.
bool writeAt(File& file, qint64 offset, const char* data, qint64 count, Failure* failure);
// Puts the file's data, and what is needed to read it back, on the disk.
bool sync(File& file, Failure* failure);
// sync() of the file and syncFolder() of the folder at once. The two are
// independent; issued together, a journalling file system serves both with one
// commit and one flush of the disk's cache, where one after the other costs a
// flush each (about a third of the time of saving a small catalogue). A failure
// names the step (Sync or SyncFolder) that failed.
bool syncWithFolder(File& file, const QString& folder, Failure* failure);
bool truncate(File& file, qint64 bytes, Failure* failure);
// Closes the file; its handle is gone whatever the result.
bool close(File& file, Failure* failure);

// Gives the existing file a second name (a hard link).
bool link(const QString& existing, const QString& newPath, Failure* failure);
// Puts the file from in place of the file to, in one step: to names the old file or
// the new one, never neither and never a half-written one.
bool rename(const QString& from, const QString& to, Failure* failure);
// Puts the folder's entries (names made, replaced or removed) on the disk. Windows
// has no such call and needs none (MoveFileExW is asked to write through).
bool syncFolder(const QString& folder, Failure* failure);
bool createFolder(const QString& folder, Failure* failure);
// Makes sure the folder exists, creating it (not its parents) and syncing its
// parent when it does not. Fails when it cannot be reached, something else stands
// at its path, or it cannot be created.
bool makeFolder(const QString& folder, Failure* failure);
// Removes a file, when it can; for cleaning up after a failure.
void remove(const QString& path);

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

// What a pause does: sleeps, unless tests count the pauses instead. Returns the one
// it replaces.
using Pause = std::function<void(int milliseconds)>;
Pause setPause(Pause pause);
// Told true before the first pause of a step and false when its waiting is over,
// so the program can show that it is busy (the wait cursor). Returns the one it replaces.
using WaitIndicator = std::function<void(bool waiting)>;
WaitIndicator setWaitIndicator(WaitIndicator indicator);

// Tests: the next call of the step on a file or folder whose folder is named
// folderName (the last part of its path: "VBdata", "backup"; for SyncFolder and
// CreateFolder the folder itself; empty: any) fails with the code, without
// reaching the system; `after` such calls pass first. Several may be set at once.
// With `times` kEveryCall, every such call fails until the failures are cleared (a
// disk that has gone away).
inline constexpr int kEveryCall = -1;
void injectFailure(Step step, int code, const QString& folderName = QString(), int after = 0, int times = 1);
void clearInjectedFailures();

// Tests: clears the injected failures when it goes.
class InjectedFailures {
  public:
    InjectedFailures() = default;
    ~InjectedFailures() { clearInjectedFailures(); }
    InjectedFailures(const InjectedFailures&) = delete;
    InjectedFailures& operator=(const InjectedFailures&) = delete;
};

namespace Detail {
// Whether an injected failure takes this call; fills the failure when it does.
bool injected(Step step, const QString& path, Failure* failure);

// A code of this system and its cause.
struct CodeCause {
    int code;
    Cause cause;
};
}  // namespace Detail

}  // namespace Storage::FileSystem
