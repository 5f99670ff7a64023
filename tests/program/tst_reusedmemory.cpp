// A large buffer freed and asked for again, as every load after the first asks
// for the file's bytes and text again, comes back without faulting its pages in
// again once the allocator keeps freed memory; and where the system gives large
// pages on request, even the first load's buffers fault few pages in.
#include "program/ReusedMemory.h"

#include <QByteArray>
#include <QFile>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <unistd.h>
#endif

class tst_ReusedMemory : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // First: it needs the room no other test has used.
    void firstBufferInLargePages_data();
    void firstBufferInLargePages();
    void bufferComesBackWithoutFaults_data();
    void bufferComesBackWithoutFaults();
};

namespace {

long minorFaults() {
#if defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#else
    return 0;
#endif
}

long smallPageSize() {
#if defined(Q_OS_UNIX)
    return sysconf(_SC_PAGESIZE);
#else
    return 4096;
#endif
}

// Fills every page, as decoding a file into a buffer does.
void useBuffer(qsizetype size) {
    const QByteArray buffer(size, '\1');
    QCOMPARE(buffer.back(), '\1');
}

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A number the kernel tells in a file of lines "<name><separator><number>", or -1.
long long counted(const QString& path, const QByteArray& name) {
    for (const QByteArray& line : fileText(path).split('\n')) {
        if (line.startsWith(name)) {
            bool number = false;
            const long long value = line.mid(name.size()).trimmed().toLongLong(&number);
            return number ? value : -1;
        }
    }
    return -1;
}

// How many times the kernel was asked for a large page on a fault and had none to
// give (counted for the whole machine).
long long largePagesRefused() {
    return counted(QStringLiteral("/proc/vmstat"), "thp_fault_fallback ");
}

}  // namespace

void tst_ReusedMemory::initTestCase() {
    if (!Program::keepFreedMemoryForReuse()) {
        QSKIP("this allocator keeps its own ways (only glibc's takes the settings, not a sanitizer's)");
    }
}

void tst_ReusedMemory::firstBufferInLargePages_data() {
    QTest::addColumn<qsizetype>("size");
    constexpr qsizetype kMegabyte = qsizetype(1) << 20;
    QTest::newRow("a large catalogue's bytes (10 MB)") << 10 * kMegabyte;
    QTest::newRow("its text (20 MB)") << 20 * kMegabyte;
    QTest::newRow("the text of a catalogue twice as large (40 MB)") << 40 * kMegabyte;
}

void tst_ReusedMemory::firstBufferInLargePages() {
    const QByteArray setting = fileText(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (setting.isEmpty() || setting.contains("[never]")) {
        QSKIP("this system gives no large pages on request");
    }
    // A service manager or a container may take them from a process and its children.
    if (counted(QStringLiteral("/proc/self/status"), "THP_enabled:") == 0) {
        QSKIP("large pages are switched off for this process (PR_SET_THP_DISABLE)");
    }
    QFETCH(qsizetype, size);
    const long small = smallPageSize();
    const long long large =
        counted(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"), QByteArray());
    QVERIFY2(small > 0 && large > small,
             qPrintable(QStringLiteral("pages of %1 and %2 bytes").arg(small).arg(large)));
    const long long refusedBefore = largePagesRefused();
    const long before = minorFaults();
    useBuffer(size);
    const long faulted = minorFaults() - before;
    const long pages = static_cast<long>(size / small);
    // A large page is one fault for many small ones (512 where they are 2 MB and
    // 4 kB); the small pages between the buffer's ends and the nearest large page
    // boundaries fault one by one.
    const long smallInALargeOne = static_cast<long>(large / small);
    if (faulted >= 2 * smallInALargeOne + pages / smallInALargeOne + 64) {
        // Whether a large page is free at the moment is the kernel's (memory in
        // use or cut up by others, a cgroup's limit): asked and refused, it says so.
        if (largePagesRefused() > refusedBefore) {
            QSKIP("the kernel was asked for large pages and had none to give just now");
        }
        QFAIL(qPrintable(QStringLiteral("%1 faults for a fresh buffer of %2 pages").arg(faulted).arg(pages)));
    }
}

void tst_ReusedMemory::bufferComesBackWithoutFaults_data() {
    QTest::addColumn<qsizetype>("size");
    constexpr qsizetype kMegabyte = qsizetype(1) << 20;
    QTest::newRow("a sample file's bytes (1 MB)") << kMegabyte;
    QTest::newRow("a large catalogue's bytes (10 MB)") << 10 * kMegabyte;
    QTest::newRow("its text (20 MB)") << 20 * kMegabyte;
    QTest::newRow("the text of a catalogue twice as large (40 MB)") << 40 * kMegabyte;
}

void tst_ReusedMemory::bufferComesBackWithoutFaults() {
    QFETCH(qsizetype, size);
    useBuffer(size);
    const long before = minorFaults();
    useBuffer(size);
    const long faulted = minorFaults() - before;
    const long pages = static_cast<long>(size / 4096);
    QVERIFY2(
        faulted < pages / 100,
        qPrintable(
            QStringLiteral("%1 of the buffer's %2 pages were faulted in again").arg(faulted).arg(pages)));
}

QTEST_GUILESS_MAIN(tst_ReusedMemory)
#include "tst_reusedmemory.moc"
