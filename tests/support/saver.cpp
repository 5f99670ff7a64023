// A save in a process of its own, for a test to kill in its middle: replaces the
// file with the bytes, keeping its backup, as the program saves a data file.
//   saver FILE BYTES    BYTES is a file holding the new bytes
// Prints its process id on a line first (a tracer may stand between it and the
// test). Exit code 0 when the file was replaced.
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    std::printf("%lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    if (argc != 3) {
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[2]));
    if (!source.open(QIODevice::ReadOnly)) {
        return 2;
    }
    Storage::Disk disk;
    Storage::SafeFile::WriteError error;
    return Storage::SafeFile::replace(disk, QString::fromLocal8Bit(argv[1]), source.readAll(), &error,
                                      Storage::SafeFile::Keep::Backup)
               ? 0
               : 1;
}
