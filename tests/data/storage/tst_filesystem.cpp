// Waiting out another program's hold on a file: which failures each patient step
// tries again, with which pauses, for how long in all, and the busy sign around the
// waiting. Failures come through the file layer's seam and the pauses are counted,
// not slept. Real holds by another process are tried in tst_safefile and tst_held_files.
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "tests/support/Checks.h"
#include "tests/support/DataFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <numeric>

using Storage::FileSystem::Cause;
using Storage::FileSystem::Step;

Q_DECLARE_METATYPE(Storage::FileSystem::Step)

namespace {

using Pauses = QList<int>;

// Every pause of a hold that never ends.
Pauses wholePatience() {
    return {10, 20, 40, 80, 160, 250, 250, 250, 250, 250, 250, 190};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Takes the step on files in folder; the failure of the last try, when it failed.
bool takeStep(Storage::Disk& disk, Step step, const QString& folder, Storage::FileSystem::Failure* failure) {
    namespace FS = Storage::FileSystem;
    const QString path = QDir(folder).filePath(QStringLiteral("data.txt"));
    const QString other = QDir(folder).filePath(QStringLiteral("other.txt"));
    FS::File file;
    QByteArray bytes;
    bool created = false;
    switch (step) {
        case Step::Open:
            return disk.openRead(path, &file, failure);
        case Step::Read:
            return disk.openRead(path, &file, failure) && disk.readAt(file, 0, &bytes, 3, failure) &&
                   bytes == "old";
        case Step::Write:
            return disk.openReadWrite(path, &file, &created, failure) &&
                   disk.writeAt(file, 0, "new", 3, failure);
        case Step::Link:
            return disk.link(path, other, failure) && QFile::exists(other);
        case Step::Rename:
            return disk.rename(path, other, failure) && QFile::exists(other) && !QFile::exists(path);
        case Step::Remove:
            disk.remove(path);
            return !QFile::exists(path);
        default:
            break;
    }
    qFatal("no such step in this test");
}

}  // namespace

class tst_FileSystem : public DataFixture {
    Q_OBJECT
  private slots:
    void pauses();
    void holds_data();
    void holds();
};

// Growing from 10 ms to at most 250 ms, two seconds in all.
void tst_FileSystem::pauses() {
    Pauses pauses;
    int waited = 0;
    for (int tries = 1;; ++tries) {
        const int pause = Storage::FileSystem::holdPause(tries, waited);
        if (pause == 0) {
            break;
        }
        pauses << pause;
        waited += pause;
        QVERIFY2(tries < 100, "the pauses never end");
    }
    QCOMPARE(pauses, wholePatience());
    QCOMPARE(waited, Storage::FileSystem::kHoldPatience);
}

void tst_FileSystem::holds_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("failures");  // in a row; kEveryCall: a hold that never ends
    QTest::addColumn<bool>("done");
    QTest::addColumn<Pauses>("expected");

    const int every = Storage::Disk::kEveryCall;
    // Nothing is waited for that does not end by itself.
    const int full = Storage::FileSystem::codeFor(Cause::DiskFull);
    const int denied = Storage::FileSystem::codeFor(Cause::NoPermission);
    const int missing = Storage::FileSystem::codeFor(Cause::NotFound);
    QTest::newRow("a full disk fails at once") << Step::Write << full << every << false << Pauses{};
    QTest::newRow("no permission fails at once") << Step::Rename << denied << every << false << Pauses{};
    QTest::newRow("a missing folder fails at once") << Step::Open << missing << every << false << Pauses{};
#if defined(Q_OS_WIN)
    const int sharing = 32;  // ERROR_SHARING_VIOLATION
    const int lock = 33;     // ERROR_LOCK_VIOLATION
    QTest::newRow("open: a sync client's moment") << Step::Open << sharing << 3 << true << Pauses{10, 20, 40};
    QTest::newRow("read: a locked range") << Step::Read << lock << 2 << true << Pauses{10, 20};
    QTest::newRow("write: a locked range") << Step::Write << lock << 1 << true << Pauses{10};
    QTest::newRow("link: a scanner's moment") << Step::Link << sharing << 4 << true << Pauses{10, 20, 40, 80};
    QTest::newRow("rename: a longer moment")
        << Step::Rename << sharing << 8 << true << Pauses{10, 20, 40, 80, 160, 250, 250, 250};
    QTest::newRow("remove: a scanner's moment") << Step::Remove << sharing << 1 << true << Pauses{10};
    QTest::newRow("rename: held for good") << Step::Rename << sharing << every << false << wholePatience();
    QTest::newRow("open: held for good") << Step::Open << sharing << every << false << wholePatience();
    QTest::newRow("a hold that ends on the last try")
        << Step::Rename << sharing << 12 << true << wholePatience();
    QTest::newRow("a hold that ends just after the last try")
        << Step::Rename << sharing << 13 << false << wholePatience();
#else
    // An open file never keeps another program from replacing it here: "busy" is
    // something else, and not waited for.
    const int inUse = Storage::FileSystem::codeFor(Cause::InUse);
    QTest::newRow("a busy file fails at once") << Step::Rename << inUse << 1 << false << Pauses{};
#endif
}

void tst_FileSystem::holds() {
    QFETCH(Step, step);
    QFETCH(int, code);
    QFETCH(int, failures);
    QFETCH(bool, done);
    QFETCH(Pauses, expected);

    CHECKED(writeFile(QDir(program().folder()).filePath(QStringLiteral("data.txt")), "old"));
    Pauses pauses;
    QList<bool> shown;
    Storage::Disk::Pause slept = objects().disk().setPause([&](int ms) {
        QVERIFY(!shown.isEmpty() && shown.constLast());  // the busy sign is on while it waits
        pauses << ms;
    });
    Storage::Disk::WaitIndicator indicator =
        objects().disk().setWaitIndicator([&](bool waiting) { shown << waiting; });
    {
        objects().disk().injectFailure(step, code, QString(), 0, failures);
        Storage::FileSystem::Failure failure;
        const bool tookStep = takeStep(objects().disk(), step, program().folder(), &failure);
        objects().disk().setPause(std::move(slept));
        objects().disk().setWaitIndicator(std::move(indicator));
        QCOMPARE(tookStep, done);
        if (!done && step != Step::Remove) {
            QCOMPARE(failure.code, code);  // the last failure is the one told
            QCOMPARE(failure.step, step);
        }
    }
    QCOMPARE(pauses, expected);
    QCOMPARE(shown, expected.isEmpty() ? QList<bool>() : QList<bool>({true, false}));
}

QTEST_GUILESS_MAIN(tst_FileSystem)
#include "tst_filesystem.moc"
