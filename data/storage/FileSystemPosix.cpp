// The file system calls on Linux and other POSIX systems.
#include "data/storage/FileSystemNative.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace Storage::FileSystem {
namespace {

// The bytes the system calls take. Callers that pass native(...).constData() straight into a call
// rely on the temporary living until that call returns; a pointer kept longer would dangle.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

int fd(const File& file) {
    return static_cast<int>(file.handle);
}

// The result is false in every case, so a step can record its failure and leave in one return
// statement. The code comes in by value: a caller that makes further system calls first must save
// errno before them.
bool fail(Step step, const QString& path, Failure* failure, int code) {
    *failure = {step, code, path};
    return false;
}

// Opens with the flags, retrying when a signal interrupted the call.
int openNative(const QString& path, int flags, mode_t mode = 0) {
    // Held in a local so that the pointer stays valid over all the retries.
    const QByteArray name = native(path);
    int result;
    do {
        // O_CLOEXEC keeps the descriptor from leaking into a program started by exec. The mode
        // counts only with O_CREAT, and the umask still takes bits from it.
        result = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (result < 0 && errno == EINTR);
    return result;
}

// Reads errno itself, so it must directly follow the open. On failure *file is left as it was; on
// success its old handle is overwritten without being closed, so callers pass a File that is not
// open.
bool opened(int result, Step step, const QString& path, File* file, Failure* failure) {
    if (result < 0) {
        return fail(step, path, failure, errno);
    }
    file->handle = result;
    file->path = path;
    return true;
}

qint64 nanoseconds(const struct timespec& time) {
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 2 s and 5 ns give
    // 2000000005.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Device and inode together identify a file whatever its name. The change time, last, also moves
// when only the mode or the links change, which the modification time does not show.
void fill(const struct stat& info, FileStat* stat) {
    *stat = {true,
             static_cast<quint64>(info.st_dev),
             static_cast<quint64>(info.st_ino),
             static_cast<qint64>(info.st_size),
             nanoseconds(info.st_mtim),
             nanoseconds(info.st_ctim)};
}

}  // namespace

// A failure to close goes unnoticed here; Native::close() reports it, and sets the handle to kNone
// so that the descriptor is not closed twice.
File::~File() {
    if (isOpen()) {
        ::close(fd(*this));
    }
}

std::span<const Detail::CodeCause> Native::causes() {
    // Static, because the returned span only points at the table. Order matters within a cause:
    // ENOSPC stands before EDQUOT, so a test's full disk is ENOSPC.
    static constexpr Detail::CodeCause table[] = {
        {ENOSPC, Cause::DiskFull},
        {EDQUOT, Cause::DiskFull},
        {EFBIG, Cause::TooLarge},
        {EACCES, Cause::NoPermission},
        {EPERM, Cause::NoPermission},
        {EROFS, Cause::ReadOnly},
        {EISDIR, Cause::FolderInTheWay},
        {ENOTDIR, Cause::FileInTheWay},
        {EEXIST, Cause::FileInTheWay},
        {ENOENT, Cause::NotFound},
        {ETXTBSY, Cause::InUse},
        {EBUSY, Cause::InUse},
        {EIO, Cause::InputOutput},
        // A FUSE stick whose driver is gone, a kernel-mounted one pulled out, a
        // network folder whose server or connection went away.
        {ENOTCONN, Cause::Disconnected},
        {ENXIO, Cause::Disconnected},
        {ENODEV, Cause::Disconnected},
        {ENOMEDIUM, Cause::Disconnected},
        {ESTALE, Cause::Disconnected},
        {EHOSTDOWN, Cause::Disconnected},
        {EHOSTUNREACH, Cause::Disconnected},
        {ENETDOWN, Cause::Disconnected},
        {ENETUNREACH, Cause::Disconnected},
        {ECONNRESET, Cause::Disconnected},
        {ECONNABORTED, Cause::Disconnected},
        {ESHUTDOWN, Cause::Disconnected},
        {EPROTO, Cause::Other},
    };
    return table;
}

QString systemText(int code) {
    // Copied at once, since strerror() may reuse its buffer on the next call.
    return QString::fromLocal8Bit(std::strerror(code));
}

std::span<const Native::StepCall> Native::stepCalls() {
    static constexpr StepCall table[] = {
        {Step::Open, "open"},          {Step::Read, "read"},     {Step::Write, "write"},
        {Step::Sync, "fdatasync"},     {Step::Close, "close"},   {Step::Truncate, "ftruncate"},
        {Step::Link, "link"},          {Step::Rename, "rename"}, {Step::SyncFolder, "fsync"},
        {Step::CreateFolder, "mkdir"}, {Step::Look, "stat"},     {Step::Remove, "unlink"},
    };
    return table;
}

bool Native::openRead(const QString& path, File* file, Failure* failure) {
    return opened(openNative(path, O_RDONLY), Step::Open, path, file, failure);
}

// Up to three opens. For a missing file the first gives ENOENT and the second makes it, so
// *created is true. If another program makes it in between, the second gives EEXIST, the third
// opens that file and *created stays false.
bool Native::openReadWrite(const QString& path, File* file, bool* created, Failure* failure) {
    *created = false;
    int result = openNative(path, O_RDWR);
    if (result < 0 && errno == ENOENT) {
        // O_EXCL: tells apart a file this call made from one that appeared meanwhile.
        result = openNative(path, O_RDWR | O_CREAT | O_EXCL, 0666);
        *created = result >= 0;
        if (result < 0 && errno == EEXIST) {
            result = openNative(path, O_RDWR);
        }
    }
    return opened(result, Step::Open, path, file, failure);
}

// O_EXCL makes an existing name fail with EEXIST, which nameTaken() recognises, so no file is ever
// overwritten here. The file is open for writing only.
bool Native::createNew(const QString& path, File* file, Failure* failure) {
    return opened(openNative(path, O_WRONLY | O_CREAT | O_EXCL, 0666), Step::Open, path, file, failure);
}

bool nameTaken(int code) {
    return code == EEXIST;
}

bool copyMode(const QString& path, File& file) {
    struct stat old {};
    if (::stat(native(path).constData(), &old) != 0) {
        return false;
    }
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100644 becomes 0644. Unlike the mode given to open(), this one is not cut by the umask.
    return ::fchmod(fd(file), old.st_mode & 07777) == 0;
}

bool size(File& file, qint64* bytes, Failure* failure) {
    struct stat info {};
    if (::fstat(fd(file), &info) != 0) {
        return fail(Step::Read, file.path, failure, errno);
    }
    *bytes = info.st_size;
    return true;
}

bool isAbsence(int code) {
    // ENOTDIR: a folder on the way is a file now, so nothing of that name can be there.
    return code == ENOENT || code == ENOTDIR;
}

bool Native::look(const QString& path, Entry* entry, Failure* failure) {
    struct stat info {};
    // stat() follows symbolic links: a link to a folder counts as a folder, and a dangling link as
    // absent.
    if (::stat(native(path).constData(), &info) != 0) {
        if (isAbsence(errno)) {
            *entry = {};
            return true;
        }
        return fail(Step::Look, path, failure, errno);
    }
    const Kind kind = S_ISREG(info.st_mode) ? Kind::File : S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
    *entry = {kind, QFileInfo(path).fileName().startsWith(u'.')};
    return true;
}

bool isUnderTemporaryFolder(const QString&) {
    return false;
}

// A missing file is a success with a default FileStat, so the return value alone does not tell
// that the file exists.
bool Native::statPath(const QString& path, FileStat* stat, Failure* failure) {
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0) {
        if (isAbsence(errno)) {
            *stat = {};
            return true;
        }
        return fail(Step::Look, path, failure, errno);
    }
    fill(info, stat);
    return true;
}

bool statFile(File& file, FileStat* stat, Failure* failure) {
    struct stat info {};
    // Asks the descriptor, not the path, so the answer is about the opened file even after its
    // name was removed or given to another one.
    if (::fstat(fd(file), &info) != 0) {
        return fail(Step::Read, file.path, failure, errno);
    }
    fill(info, stat);
    return true;
}

// pread() takes the offset with the call and leaves the descriptor's own position alone. EINTR
// means nothing was read yet, so repeating the same call is right.
bool Native::readOnce(File& file, qint64 offset, char* data, qint64 count, qint64* done, Failure* failure) {
    ssize_t got;
    do {
        got = ::pread(fd(file), data, static_cast<size_t>(count), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return fail(Step::Read, file.path, failure, errno);
    }
    *done = got;
    return true;
}

bool Native::writeOnce(File& file, qint64 offset, const char* data, qint64 count, qint64* done,
                       Failure* failure) {
    // Signed, so that -1 can be told from a count. A nearly full disk may take 60 of 100 bytes and
    // succeed; ENOSPC then comes with the next call.
    ssize_t put;
    do {
        put = ::pwrite(fd(file), data, static_cast<size_t>(count), static_cast<off_t>(offset));
    } while (put < 0 && errno == EINTR);
    if (put < 0) {
        return fail(Step::Write, file.path, failure, errno);
    }
    *done = put;
    return true;
}

bool Native::sync(File& file, Failure* failure) {
    // fdatasync() also writes the metadata needed to read the data back, such as a new size, but
    // may leave out the timestamps.
    if (::fdatasync(fd(file)) != 0) {
        return fail(Step::Sync, file.path, failure, errno);
    }
    return true;
}

// The two syncs overlap, so 30 ms for the file and 20 ms for the folder take about 30 ms, not 50.
// Neither is ordered before the other: the folder's entry may reach the disk before the file's
// data.
bool Native::syncWithFolder(File& file, const QString& folder, Failure* failure) {
    // The folder's sync runs on a thread of its own that only makes system calls
    // on its own descriptor and ends before this returns.
    const QByteArray name = native(folder);
    // Needs no lock: it is written by syncTheFolder alone and read only after join(). errno is
    // separate for each thread, so the lambda has to hand its code over this way.
    int folderCode = 0;
    const auto syncTheFolder = [&name, &folderCode] {
        const int descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            folderCode = errno;
            return;
        }
        if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EBADF) {  // as in syncFolder()
            folderCode = errno;
        }
        ::close(descriptor);
    };
    std::thread folderSync;
    try {
        folderSync = std::thread(syncTheFolder);
    } catch (const std::system_error&) {
        syncTheFolder();  // no thread to be had: one after the other
    }
    // Saved now, as join() may change errno.
    const int fileCode = ::fdatasync(fd(file)) == 0 ? 0 : errno;
    // Must come before any return: destroying a joinable std::thread ends the program, and the
    // lambda uses locals of this function. After the fallback there is no thread to join.
    if (folderSync.joinable()) {
        folderSync.join();
    }
    // When both failed, the file's failure is the one reported.
    if (fileCode != 0) {
        return fail(Step::Sync, file.path, failure, fileCode);
    }
    if (folderCode != 0) {
        return fail(Step::SyncFolder, folder, failure, folderCode);
    }
    return true;
}

bool Native::truncate(File& file, qint64 bytes, Failure* failure) {
    int result;
    do {
        // A size beyond the current end lengthens the file with zeros.
        result = ::ftruncate(fd(file), static_cast<off_t>(bytes));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return fail(Step::Truncate, file.path, failure, errno);
    }
    return true;
}

bool Native::close(File& file, Failure* failure) {
    const int descriptor = fd(file);
    // Cleared before the call, so that even after a failed close the destructor cannot close a
    // number the system may have given to another file.
    file.handle = File::kNone;
    // Not retried on EINTR: Linux has released the descriptor whatever close() says.
    const int result = ::close(descriptor);
    const int code = errno;
    if (result != 0) {
        return fail(Step::Close, file.path, failure, code);
    }
    return true;
}

// Gives the same file a second name. Unlike rename(), it never replaces an existing newPath but
// fails with EEXIST.
bool Native::link(const QString& existing, const QString& newPath, Failure* failure) {
    if (::link(native(existing).constData(), native(newPath).constData()) != 0) {
        return fail(Step::Link, newPath, failure, errno);
    }
    return true;
}

// Replaces an existing file in one step: others see the old file or the new one under that name.
// Surviving a power cut takes a sync of the folder as well.
bool Native::rename(const QString& from, const QString& to, Failure* failure) {
    if (::rename(native(from).constData(), native(to).constData()) != 0) {
        return fail(Step::Rename, to, failure, errno);
    }
    return true;
}

bool Native::syncFolder(const QString& folder, Failure* failure) {
    const int descriptor = openNative(folder, O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return fail(Step::SyncFolder, folder, failure, errno);
    }
    const int result = ::fsync(descriptor);
    // Saved before close(), which may overwrite it.
    const int code = errno;
    ::close(descriptor);
    // Some file systems cannot sync a folder at all and say so with EINVAL (or
    // EBADF): there is nothing more to be had from them, so that is no failure.
    if (result != 0 && code != EINVAL && code != EBADF) {
        return fail(Step::SyncFolder, folder, failure, code);
    }
    return true;
}

bool Native::createFolder(const QString& folder, Failure* failure) {
    // Makes one level only: a missing parent gives ENOENT, an existing name EEXIST.
    if (::mkdir(native(folder).constData(), 0777) != 0) {
        return fail(Step::CreateFolder, folder, failure, errno);
    }
    return true;
}

bool Native::remove(const QString& path, Failure* failure) {
    // Takes away the name; the data stays until the last link and the last open descriptor are
    // gone.
    if (::unlink(native(path).constData()) != 0) {
        return fail(Step::Remove, path, failure, errno);
    }
    return true;
}

// A rename replaces a file that others have open, and nothing else here keeps a
// file from this program for a moment (advisory locks never stop a write).
bool isHold(int) {
    return false;
}

}  // namespace Storage::FileSystem
