// The file system calls on Windows. Not built on Linux; kept to the obvious
// equivalents of FileSystemPosix.cpp so that the two stay easy to compare.
#include "data/storage/FileSystemNative.h"
#include "data/storage/WindowsPath.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <string>

namespace Storage::FileSystem {
namespace {

// Every path goes to Windows in its long form, which is not bound to 260
// characters (WindowsPath). Failures keep the path as the callers gave it, so
// messages name files as before.
std::wstring native(const QString& path) {
    return WindowsPath::longForm(path, QDir::currentPath()).toStdWString();
}

HANDLE handleOf(const File& file) {
    return reinterpret_cast<HANDLE>(file.handle);
}

bool fail(Step step, const QString& path, Failure* failure, DWORD code) {
    *failure = {step, static_cast<int>(code), path};
    return false;
}

DWORD attributesOf(const QString& path) {
    return GetFileAttributesW(native(path).c_str());
}
bool isFolder(const QString& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
bool isFile(const QString& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Windows answers some obstacles with a code that names another cause, so the
// user would read the wrong reason. Looking at the path tells them apart:
//  - "access denied" also comes for a folder where the file should be, and for
//    a file another program holds open (a spreadsheet showing the catalogue
//    keeps it locked against replacing), not only for a missing permission;
//  - "path not found" also comes for a file standing where a folder should be.
// A file held is told as ERROR_SHARING_VIOLATION, which isHold() waits out.
bool heldAgainstDeleting(const QString& path) {
    const HANDLE probe =
        CreateFileW(native(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

DWORD refined(const QString& path, DWORD code) {
    if (code == ERROR_ACCESS_DENIED) {
        if (isFolder(path)) {
            return 336;  // ERROR_DIRECTORY_NOT_SUPPORTED: a folder in the way
        }
        return heldAgainstDeleting(path) ? ERROR_SHARING_VIOLATION : code;
    }
    if (code == ERROR_PATH_NOT_FOUND) {
        for (QString folder = QFileInfo(path).path(); !folder.isEmpty(); folder = QFileInfo(folder).path()) {
            if (isFile(folder)) {
                return ERROR_DIRECTORY;  // a file in the way
            }
            if (isFolder(folder) || QFileInfo(folder).isRoot()) {
                break;
            }
        }
    }
    return code;
}

bool opened(HANDLE handle, Step step, const QString& path, File* file, Failure* failure) {
    if (handle == INVALID_HANDLE_VALUE) {
        return fail(step, path, failure, refined(path, GetLastError()));
    }
    file->handle = reinterpret_cast<qintptr>(handle);
    file->path = path;
    return true;
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

constexpr qint64 kChunk = qint64{1} << 30;  // ReadFile and WriteFile take at most a DWORD

// A FILETIME's 100-nanosecond ticks since 1601 as nanoseconds since 1970.
qint64 nanoseconds(qint64 ticks) {
    return ticks == 0 ? 0 : (ticks - 116444736000000000LL) * 100;
}
qint64 nanoseconds(const FILETIME& time) {
    return nanoseconds(qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime));
}

bool fillStat(HANDLE handle, FileStat* stat) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        return false;
    }
    // The change time (of the data or the entry) is kept by NTFS only; FAT gives 0.
    FILE_BASIC_INFO basic{};
    const qint64 changed = GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                               ? nanoseconds(basic.ChangeTime.QuadPart)
                               : 0;
    *stat = {true,
             information.dwVolumeSerialNumber,
             (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
             qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow),
             nanoseconds(information.ftLastWriteTime),
             changed};
    return true;
}

}  // namespace

File::~File() {
    if (isOpen()) {
        CloseHandle(handleOf(*this));
    }
}

std::span<const Detail::CodeCause> Native::causes() {
    static constexpr Detail::CodeCause table[] = {
        {int(ERROR_DISK_FULL), Cause::DiskFull},
        {int(ERROR_HANDLE_DISK_FULL), Cause::DiskFull},
        {int(ERROR_FILE_TOO_LARGE), Cause::TooLarge},
        {int(ERROR_ACCESS_DENIED), Cause::NoPermission},
        {int(ERROR_WRITE_PROTECT), Cause::ReadOnly},
        {336, Cause::FolderInTheWay},  // ERROR_DIRECTORY_NOT_SUPPORTED, missing from some SDKs' headers
        {int(ERROR_DIRECTORY), Cause::FileInTheWay},
        {int(ERROR_ALREADY_EXISTS), Cause::FileInTheWay},
        {int(ERROR_FILE_EXISTS), Cause::FileInTheWay},
        {int(ERROR_PATH_NOT_FOUND), Cause::NotFound},
        {int(ERROR_FILE_NOT_FOUND), Cause::NotFound},
        {int(ERROR_SHARING_VIOLATION), Cause::InUse},
        {int(ERROR_LOCK_VIOLATION), Cause::InUse},
        {int(ERROR_USER_MAPPED_FILE), Cause::InUse},
        {int(ERROR_IO_DEVICE), Cause::InputOutput},
        {int(ERROR_CRC), Cause::InputOutput},
        {int(ERROR_READ_FAULT), Cause::InputOutput},
        {int(ERROR_WRITE_FAULT), Cause::InputOutput},
        {int(ERROR_GEN_FAILURE), Cause::InputOutput},
        // A stick or card pulled out, a network folder whose server or connection went away.
        {int(ERROR_NOT_READY), Cause::Disconnected},
        {int(ERROR_DEVICE_NOT_CONNECTED), Cause::Disconnected},
        {int(ERROR_DEV_NOT_EXIST), Cause::Disconnected},
        {int(ERROR_NO_MEDIA_IN_DRIVE), Cause::Disconnected},
        {int(ERROR_NETNAME_DELETED), Cause::Disconnected},
        {int(ERROR_BAD_NETPATH), Cause::Disconnected},
        {int(ERROR_BAD_NET_NAME), Cause::Disconnected},
        {int(ERROR_UNEXP_NET_ERR), Cause::Disconnected},
        {int(ERROR_NETWORK_UNREACHABLE), Cause::Disconnected},
        {int(ERROR_REM_NOT_LIST), Cause::Disconnected},
        {int(ERROR_INVALID_DRIVE), Cause::Disconnected},
        {int(ERROR_NOT_SUPPORTED), Cause::Other},
    };
    return table;
}

QString systemText(int code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString result =
        length > 0 ? QString::fromWCharArray(text, length).trimmed() : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return result;
}

std::span<const Native::StepCall> Native::stepCalls() {
    static constexpr StepCall table[] = {
        {Step::Open, "CreateFileW"},        {Step::Read, "ReadFile"},
        {Step::Write, "WriteFile"},         {Step::Sync, "FlushFileBuffers"},
        {Step::Close, "CloseHandle"},       {Step::Truncate, "SetEndOfFile"},
        {Step::Link, "CreateHardLinkW"},    {Step::Rename, "MoveFileExW"},
        {Step::SyncFolder, "(folder)"},     {Step::CreateFolder, "CreateDirectoryW"},
        {Step::Look, "GetFileAttributesW"}, {Step::Remove, "DeleteFileW"},
    };
    return table;
}

bool Native::openRead(const QString& path, File* file, Failure* failure) {
    const HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return opened(handle, Step::Open, path, file, failure);
}

bool Native::openReadWrite(const QString& path, File* file, bool* created, Failure* failure) {
    const HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    *created = handle != INVALID_HANDLE_VALUE && GetLastError() != ERROR_ALREADY_EXISTS;
    return opened(handle, Step::Open, path, file, failure);
}

bool Native::createNew(const QString& path, File* file, Failure* failure) {
    const HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    return opened(handle, Step::Open, path, file, failure);
}

bool nameTaken(int code) {
    return code == int(ERROR_FILE_EXISTS) || code == int(ERROR_ALREADY_EXISTS);
}

// A new file takes the folder's access rights.
bool copyMode(const QString&, File&) {
    return true;
}

bool size(File& file, qint64* bytes, Failure* failure) {
    LARGE_INTEGER value{};
    if (!GetFileSizeEx(handleOf(file), &value)) {
        return fail(Step::Read, file.path, failure, GetLastError());
    }
    *bytes = value.QuadPart;
    return true;
}

bool isAbsence(int code) {
    return code == int(ERROR_FILE_NOT_FOUND) || code == int(ERROR_PATH_NOT_FOUND);
}

bool Native::look(const QString& path, Entry* entry, Failure* failure) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (isAbsence(int(code))) {
            *entry = {};
            return true;
        }
        return fail(Step::Look, path, failure, code);
    }
    const Kind kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder
                      : (attributes & FILE_ATTRIBUTE_DEVICE) != 0  ? Kind::Other
                                                                   : Kind::File;
    *entry = {kind, (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0};
    return true;
}

namespace {

// The path as the system finds it: long names for 8.3 ones (GetTempPath may give
// C:\Users\PERFUM~1\AppData for a long user name), links resolved, no trailing separator.
QString canonicalLong(const QString& path) {
    const std::wstring name = native(path);
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = GetLongPathNameW(name.c_str(), buffer.data(), DWORD(buffer.size()));
    if (length > buffer.size()) {
        buffer.resize(length);
        length = GetLongPathNameW(name.c_str(), buffer.data(), DWORD(buffer.size()));
    }
    // Given the long form, it answers in it too; the paths compared are plain ones,
    // as GetTempPath gives them.
    const QString longName = length > 0 && length < buffer.size()
                                 ? WindowsPath::plainForm(QString::fromWCharArray(buffer.data(), length))
                                 : path;
    const QString canonical = QFileInfo(longName).canonicalFilePath();
    return QDir::toNativeSeparators(
        QDir::cleanPath(canonical.isEmpty() ? QFileInfo(longName).absoluteFilePath() : canonical));
}

}  // namespace

bool isUnderTemporaryFolder(const QString& folder) {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) {
        return false;
    }
    const QString temporary = canonicalLong(QString::fromWCharArray(buffer, int(length)));
    const QString candidate = canonicalLong(folder);
    // Windows' names are the same in any letter case.
    return candidate.compare(temporary, Qt::CaseInsensitive) == 0 ||
           candidate.startsWith(temporary + u'\\', Qt::CaseInsensitive);
}

bool Native::statPath(const QString& path, FileStat* stat, Failure* failure) {
    // Opened for its attributes only, sharing everything: looking never stands in
    // another program's way.
    const HANDLE handle = CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (isAbsence(int(code))) {
            *stat = {};
            return true;
        }
        return fail(Step::Look, path, failure, refined(path, code));
    }
    const bool filled = fillStat(handle, stat);
    const DWORD code = GetLastError();
    CloseHandle(handle);
    return filled || fail(Step::Look, path, failure, code);
}

bool statFile(File& file, FileStat* stat, Failure* failure) {
    return fillStat(handleOf(file), stat) || fail(Step::Read, file.path, failure, GetLastError());
}

bool Native::readOnce(File& file, qint64 offset, char* data, qint64 count, qint64* done, Failure* failure) {
    OVERLAPPED position = at(offset);
    DWORD got = 0;
    if (!ReadFile(handleOf(file), data, static_cast<DWORD>(qMin(count, kChunk)), &got, &position)) {
        const DWORD code = GetLastError();
        if (code != ERROR_HANDLE_EOF) {
            return fail(Step::Read, file.path, failure, code);
        }
        got = 0;  // at or past the end of the file
    }
    *done = got;
    return true;
}

bool Native::writeOnce(File& file, qint64 offset, const char* data, qint64 count, qint64* done,
                       Failure* failure) {
    OVERLAPPED position = at(offset);
    DWORD put = 0;
    if (!WriteFile(handleOf(file), data, static_cast<DWORD>(qMin(count, kChunk)), &put, &position)) {
        return fail(Step::Write, file.path, failure, GetLastError());
    }
    *done = put;
    return true;
}

bool Native::sync(File& file, Failure* failure) {
    if (!FlushFileBuffers(handleOf(file))) {
        return fail(Step::Sync, file.path, failure, GetLastError());
    }
    return true;
}

bool Native::syncWithFolder(File& file, const QString&, Failure* failure) {
    // No folder sync on Windows (see syncFolder()): the file's alone.
    return Native::sync(file, failure);
}

bool Native::truncate(File& file, qint64 bytes, Failure* failure) {
    LARGE_INTEGER position{};
    position.QuadPart = bytes;
    if (!SetFilePointerEx(handleOf(file), position, nullptr, FILE_BEGIN) || !SetEndOfFile(handleOf(file))) {
        return fail(Step::Truncate, file.path, failure, GetLastError());
    }
    return true;
}

bool Native::close(File& file, Failure* failure) {
    const HANDLE handle = handleOf(file);
    file.handle = File::kNone;
    const BOOL closed = CloseHandle(handle);
    const DWORD code = GetLastError();
    if (!closed) {
        return fail(Step::Close, file.path, failure, code);
    }
    return true;
}

bool Native::link(const QString& existing, const QString& newPath, Failure* failure) {
    if (!CreateHardLinkW(native(newPath).c_str(), native(existing).c_str(), nullptr)) {
        const DWORD code = GetLastError();
        const bool held = code == ERROR_ACCESS_DENIED && heldAgainstDeleting(existing);
        return fail(Step::Link, newPath, failure, held ? ERROR_SHARING_VIOLATION : code);
    }
    return true;
}

bool Native::rename(const QString& from, const QString& to, Failure* failure) {
    if (!MoveFileExW(native(from).c_str(), native(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Either file may be held: the old one by a spreadsheet or a sync client, the
        // new one by the virus scanner that opens every file just written.
        DWORD code = refined(to, GetLastError());
        if (code == ERROR_ACCESS_DENIED && heldAgainstDeleting(from)) {
            code = ERROR_SHARING_VIOLATION;
        }
        return fail(Step::Rename, to, failure, code);
    }
    return true;
}

bool Native::syncFolder(const QString&, Failure*) {
    // No call syncs a folder on Windows; MOVEFILE_WRITE_THROUGH stands in for it.
    return true;
}

bool Native::createFolder(const QString& folder, Failure* failure) {
    if (!CreateDirectoryW(native(folder).c_str(), nullptr)) {
        return fail(Step::CreateFolder, folder, failure, refined(folder, GetLastError()));
    }
    return true;
}

bool Native::remove(const QString& path, Failure* failure) {
    if (!DeleteFileW(native(path).c_str())) {
        return fail(Step::Remove, path, failure, refined(path, GetLastError()));
    }
    return true;
}

// ERROR_USER_MAPPED_FILE, the other code of a file in use, comes only from cutting
// a file back, which is never tried again.
bool isHold(int code) {
    return code == int(ERROR_SHARING_VIOLATION) || code == int(ERROR_LOCK_VIOLATION);
}

}  // namespace Storage::FileSystem
