// Another program writing a data file, a process of its own: what a second copy of
// the program, a spreadsheet, an editor or a sync service does to a file the
// program has read.
//   other_writer append  FILE BYTES   adds the bytes at the file's end
//   other_writer replace FILE BYTES   a new file beside it, renamed over it (a spreadsheet, a sync service)
//   other_writer rewrite FILE BYTES   the same file emptied and written (an editor that saves in place)
//   other_writer same-time FILE BYTES rewritten in place, its modification time put back
//   other_writer touch   FILE         a new modification time, the same bytes
//   other_writer delete  FILE
// BYTES is a file holding the bytes. Exit code 0 when done.
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

bool write(const QString& path, QIODevice::OpenMode mode, const QByteArray& bytes) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
}

// Writes the file in place and puts its modification time back exactly as it was,
// to the last digit the system keeps (what a copy tool that keeps times does).
bool rewriteKeepingTime(const QString& path, const QByteArray& bytes) {
#if defined(Q_OS_WIN)
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    FILETIME written{};
    DWORD put = 0;
    const bool done = GetFileTime(handle, nullptr, nullptr, &written) && SetEndOfFile(handle) &&
                      WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &put, nullptr) &&
                      put == DWORD(bytes.size()) && SetFileTime(handle, nullptr, nullptr, &written);
    CloseHandle(handle);
    return done;
#else
    struct stat before {};
    if (::stat(QFile::encodeName(path).constData(), &before) != 0 ||
        !write(path, QIODevice::WriteOnly | QIODevice::Truncate, bytes)) {
        return false;
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fputs("usage: other_writer append|replace|rewrite|same-time|touch|delete FILE [BYTES]\n",
                   stderr);
        return 2;
    }
    const QString& verb = arguments[0];
    const QString& path = arguments[1];
    QByteArray bytes;
    if (arguments.size() > 2) {
        QFile source(arguments[2]);
        if (!source.open(QIODevice::ReadOnly)) {
            return 1;
        }
        bytes = source.readAll();
    }
    bool done = false;
    if (verb == u"append") {
        done = write(path, QIODevice::Append, bytes);
    } else if (verb == u"replace") {
        const QString beside = path + QStringLiteral(".other");
        done = write(beside, QIODevice::WriteOnly | QIODevice::Truncate, bytes) &&
               (!QFile::exists(path) || QFile::remove(path)) && QFile::rename(beside, path);
    } else if (verb == u"rewrite") {
        done = write(path, QIODevice::WriteOnly | QIODevice::Truncate, bytes);
    } else if (verb == u"same-time") {
        done = rewriteKeepingTime(path, bytes);
    } else if (verb == u"touch") {
        QFile file(path);
        done = file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    } else if (verb == u"delete") {
        done = QFile::remove(path);
    }
    return done ? 0 : 1;
}
