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

// Fills every page, as decoding a file into a buffer does.
void useBuffer(qsizetype size) {
    const QByteArray buffer(size, '\1');
    QCOMPARE(buffer.back(), '\1');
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
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!setting.open(QIODevice::ReadOnly) || setting.readAll().contains("[never]")) {
        QSKIP("this system gives no large pages on request");
    }
    QFETCH(qsizetype, size);
    const long before = minorFaults();
    useBuffer(size);
    const long faulted = minorFaults() - before;
    const long pages = static_cast<long>(size / 4096);
    // A 2 MB page is one fault for 512 small ones; the small pages between the
    // buffer's ends and the nearest 2 MB boundaries fault one by one.
    constexpr long kSmallPagesInALargeOne = 512;
    QVERIFY2(faulted < 2 * kSmallPagesInALargeOne + pages / kSmallPagesInALargeOne + 64,
             qPrintable(QStringLiteral("%1 faults for a fresh buffer of %2 pages").arg(faulted).arg(pages)));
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
