/*
 * Asks the operating system for a file's identity number and link count, through a file handle on
 * Windows and through stat elsewhere.
 */
#include "tests/support/FileIdentity.h"

#include <QDir>
#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

bool identityOf(const QString& path, FileIdentity* identity) {
#if defined(Q_OS_WIN)
    // An access of 0 is enough to query attributes, and the backup flag lets a folder be opened as
    // well.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                    0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool read = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (read) {
        // Widened before the shift, since the high half is only 32 bits: high 1 and low 2 give
        // 4294967298.
        identity->id = (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
        identity->links = information.nNumberOfLinks;
    }
    return read;
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    identity->id = status.st_ino;
    identity->links = status.st_nlink;
    return true;
#endif
}
