#pragma once

#include "data/storage/FileSystem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace Storage {

// The system calls that put the data files on the disk, each a thin wrapper that
// reports the system's error code; every result is checked by the callers
// (SafeFile, Backup, FileStamp). One is made for the program's objects and handed
// to whatever reads and writes their files; a test makes its own with the program's
// objects, so nothing of what it sets reaches another test.
//
// What it puts in front of the calls: the one policy for another program's brief
// hold on a file (FileSystem::isHold), the clock that dates the backups, and for
// tests any step's failure (injectFailure), so a fault at each step can be tried
// without a failing disk.
class Disk {
  public:
    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    using File = FileSystem::File;
    using Failure = FileSystem::Failure;

    // Opens an existing file for reading.
    bool openRead(const QString& path, File* file, Failure* failure);
    // The same for a look at a file before writing it (FileStamp): a failure injected
    // for the write's own steps is left to them.
    bool openToLook(const QString& path, File* file, Failure* failure);
    // Opens a file for reading and writing, creating it when it is missing (*created tells).
    bool openReadWrite(const QString& path, File* file, bool* created, Failure* failure);
    // Creates a file that must not exist yet.
    bool createNew(const QString& path, File* file, Failure* failure);
    // The file at path; a missing file is no failure (stat->exists is false), a file
    // that cannot be reached is (Step::Look).
    bool statPath(const QString& path, FileSystem::FileStat* stat, Failure* failure);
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
    // Puts the file from in place of the file to, in one step: to names the old file
    // or the new one, never neither and never a half-written one.
    bool rename(const QString& from, const QString& to, Failure* failure);
    // Puts the folder's entries (names made, replaced or removed) on the disk. Windows
    // has no such call and needs none (MoveFileExW is asked to write through).
    bool syncFolder(const QString& folder, Failure* failure);
    bool createFolder(const QString& folder, Failure* failure);
    // Makes sure the folder exists, creating it (not its parents) and syncing its
    // parent when it does not. Fails when it cannot be reached, something else stands
    // at its path, or it cannot be created.
    bool makeFolder(const QString& folder, Failure* failure);
    // Looks at what stands at path. Absence is an answer (Kind::Absent); a path that
    // cannot be reached fails with the system's code, which isAbsence() never takes.
    bool look(const QString& path, FileSystem::Entry* entry, Failure* failure);
    // Removes a file, when it can; for cleaning up after a failure.
    void remove(const QString& path);

    // What a pause while another program holds a file does: sleeps, unless a test
    // counts the pauses instead. Returns the one it replaces.
    using Pause = std::function<void(int milliseconds)>;
    Pause setPause(Pause pause);
    // Told true before the first pause of a step and false when its waiting is over,
    // so the program can show that it is busy (the wait cursor). Returns the one it
    // replaces.
    using WaitIndicator = std::function<void(bool waiting)>;
    WaitIndicator setWaitIndicator(WaitIndicator indicator);

    // The local date and time now, which dates the backups: the system's, unless a
    // test sets another clock. Returns the one it replaces.
    using Clock = std::function<QDateTime()>;
    Clock setClock(Clock clock);
    QDateTime now() const;

    // True the first time it is asked about the key, false after: for what is done
    // once a run, such as removing what cut saves of an earlier run left behind.
    bool firstTime(const QString& key) { return onceDone_.insert(key).second; }

    // Tests: the next call of the step on a file or folder whose folder is named
    // folderName (the last part of its path: "VBdata", "backup"; for SyncFolder and
    // CreateFolder the folder itself; empty: any) fails with the code, without
    // reaching the system; `after` such calls pass first. Several may be set at once.
    // With `times` kEveryCall, every such call fails until the failures are cleared
    // (a disk that has gone away).
    static constexpr int kEveryCall = -1;
    void injectFailure(FileSystem::Step step, int code, const QString& folderName = QString(), int after = 0,
                       int times = 1);
    void clearInjectedFailures();

  private:
    struct Injection {
        FileSystem::Step step;
        int code;
        QString folderName;
        int after;
        int times;
    };
    // Whether an injected failure takes this call; fills the failure when it does.
    bool injected(FileSystem::Step step, const QString& path, Failure* failure);
    template <typename Call>
    bool unlessInjected(FileSystem::Step step, const QString& path, Failure* failure, Call call);
    template <typename Try>
    bool waitingOutHolds(Failure* failure, Try attempt);
    template <typename Call>
    bool patiently(FileSystem::Step step, const QString& path, Failure* failure, Call call);

    std::vector<Injection> injections_;
    std::set<QString> onceDone_;
    Pause pause_;
    WaitIndicator waitIndicator_;
    Clock clock_;
};

}  // namespace Storage
