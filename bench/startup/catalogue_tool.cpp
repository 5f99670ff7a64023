// Writes a realistic catalogue of N records into <folder>/VBdata with the
// program's own writer, or times the picking screen's data loading alone against
// its floor, reading the file's bytes and decoding them with the platform's converter.
//   catalogue_tool write <folder> <records>
//   catalogue_tool load <folder> <runs>    prints the median milliseconds and the
//   catalogue_tool floor <folder> <runs>   page faults of the first run
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/Module1.h"
#include "data/storage/Cp932Converter.h"
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"
#include "program/ReusedMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Module1;

namespace {

const char16_t* const kNames[] = {u"ローズ", u"ジャスミン",    u"ベルガモット", u"Cedarwood", u"Vanilla",
                                  u"白檀",   u"Iris absolute", u"ムスク",       u"Vetiver",   u"抹茶"};

int write(const QString& folder, int records) {
    QDir().mkpath(folder + QStringLiteral("/VBdata"));
    Storage::Disk disk;
    const DataFolder data(folder, disk);
    BaseCatalogue catalogue(data);
    catalogue.loadForRegister();  // as the register screen saves: over what it read
    RegisterReading& reading = *catalogue.forRegister();
    for (int r = 1; r <= records; ++r) {
        BaseRecord record;
        const QString name = QString::fromUtf16(kNames[r % 10]);
        const QString prefix = r % 3 == 0 ? QStringLiteral("香%1").arg(r % 1000, 3, 10, QLatin1Char('0'))
                                          : QStringLiteral("B%1").arg(r % 1000, 3, 10, QLatin1Char('0'));
        record[1] = QStringLiteral("%1%2%3")
                        .arg(prefix)
                        .arg(r % 16, 2, 10, QLatin1Char('0'))
                        .arg(r / 1000 % 100, 2, 10, QLatin1Char('0'));
        for (int e = 2; e <= 6; ++e) {
            record[static_cast<std::size_t>(e)] =
                e <= 2 + r % 5 ? QStringLiteral("%1 %2-%3").arg(name).arg(r).arg(e) : QString();
        }
        r <= reading.recordCount() ? reading.setRecord(r, record) : void(reading.addRecord(record));
    }
    if (const WriteResult result = reading.save(); !result.written()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    return 0;
}

// The page faults so far: the minor ones on Linux (a fresh page, no disk read);
// on Windows every one, the only count it keeps.
long pageFaults() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0
               ? static_cast<long>(counters.PageFaultCount)
               : 0;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#endif
}

// In a fresh process the first run is what a user waits for at the first Start:
// most of it is faulting fresh pages in, which the later runs find reused.
int timeRuns(const QString& folder, int runs, const std::function<bool()>& once) {
    std::vector<double> times;
    long firstFaults = 0;
    for (int run = 0; run < runs; ++run) {
        const long faults = pageFaults();
        QElapsedTimer timer;
        timer.start();
        if (!once()) {
            std::fprintf(stderr, "the catalogue in %s could not be read\n", qPrintable(folder));
            return 1;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (run == 0) {
            firstFaults = pageFaults() - faults;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %ld\n", times[times.size() / 2], firstFaults);
    return 0;
}

int load(const QString& folder, int runs) {
    Storage::Disk disk;
    const DataFolder data(folder, disk);
    BaseCatalogue catalogue(data);
    return timeRuns(folder, runs,
                    [&catalogue] { return catalogue.loadForPicking().status == FileRead::Status::Loaded; });
}

// The file read and decoded by the platform's converter, as any program must
// (the program itself reads through its faster table of the converter's readings).
int readFloor(const QString& folder, int runs) {
    Storage::Disk disk;
    const QString path = DataFolder(folder, disk).fullPath(kBaseFile);
    return timeRuns(folder, runs, [&disk, &path] {
        QByteArray bytes;
        QString text;
        Storage::FileSystem::Failure failure;
        Storage::Cp932::Native::Decoder converter;
        return Storage::SafeFile::readAll(disk, path, &bytes, &failure) && converter.decode(bytes, &text);
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Program::keepFreedMemoryForReuse();  // as the program does
    if (argc != 4) {
        std::fprintf(stderr, "usage: catalogue_tool write|load|floor <folder> <count>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    if (qstrcmp(argv[1], "write") == 0) {
        return write(folder, count);
    }
    return qstrcmp(argv[1], "floor") == 0 ? readFloor(folder, count) : load(folder, count);
}
