// What tells a file another program wrote since it was read: its id, size and times
// where they can tell, its bytes where they cannot (FileStamp).
#include "data/storage/Disk.h"
#include "data/storage/FileStamp.h"
#include "data/storage/SafeFile.h"
#include "tests/support/Checks.h"
#include "tests/support/OtherProgram.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 kSecond = 1'000'000'000;
constexpr qint64 kNow = 1'760'000'000 * kSecond + 123'456'789;  // any moment, with its nanoseconds

Storage::FileSystem::FileStat times(qint64 modified, qint64 changed) {
    Storage::FileSystem::FileStat stat;
    stat.exists = true;
    stat.modified = modified;
    stat.changed = changed;
    return stat;
}

}  // namespace

Q_DECLARE_METATYPE(Storage::FileStamp::Match)

class tst_FileStamp : public QObject {
    Q_OBJECT
  private slots:
    void needsBytes_data();
    void needsBytes();
    void compare_data();
    void compare();
};

void tst_FileStamp::needsBytes_data() {
    QTest::addColumn<qint64>("modified");  // the file's times, relative to the reading
    QTest::addColumn<qint64>("changed");   // 0: none kept (FAT on Windows)
    QTest::addColumn<bool>("needsBytes");

    const qint64 ms = kSecond / 1000;
    QTest::newRow("written just before the reading") << kNow - 3 * ms << kNow - 3 * ms << true;
    QTest::newRow("written a second before") << kNow - kSecond << kNow - kSecond << false;
    // A copy that keeps times sets the modification time back; the change time it cannot.
    QTest::newRow("modified long ago by its time, changed just now")
        << kNow - 3600 * kSecond << kNow - ms << true;
    QTest::newRow("changed a second before, its time set ahead")
        << kNow + 3600 * kSecond << kNow - kSecond << false;
    QTest::newRow("no change time, modified just now") << kNow - ms << qint64(0) << true;
    QTest::newRow("no change time, modified long ago") << kNow - 3600 * kSecond << qint64(0) << false;
    // Whole seconds: a file system with coarse times (FAT: two seconds).
    const qint64 whole = kNow - kNow % kSecond;
    QTest::newRow("whole seconds, a second before") << whole - kSecond << qint64(0) << true;
    QTest::newRow("whole seconds, three seconds before") << whole - 3 * kSecond << qint64(0) << false;
    QTest::newRow("times after the reading (clocks that disagree)")
        << kNow + 60 * kSecond << kNow + 60 * kSecond << true;
}

void tst_FileStamp::needsBytes() {
    QFETCH(qint64, modified);
    QFETCH(qint64, changed);
    QFETCH(bool, needsBytes);
    QCOMPARE(Storage::FileStamp::needsBytes(times(modified, changed), kNow), needsBytes);
}

void tst_FileStamp::compare_data() {
    QTest::addColumn<bool>("before");    // a file when the reading was taken
    QTest::addColumn<QString>("other");  // what another program did since
    QTest::addColumn<Storage::FileStamp::Match>("match");

    using M = Storage::FileStamp::Match;
    QTest::newRow("untouched") << true << "" << M::Same;
    QTest::newRow("a new time, the same bytes") << true << "touch" << M::Same;
    QTest::newRow("replaced by a file of the same bytes") << true << "replace same" << M::Same;
    QTest::newRow("replaced by other bytes") << true << "replace other" << M::Changed;
    QTest::newRow("the same size written in place, the time put back")
        << true << "same-time other" << M::Changed;
    QTest::newRow("a line added") << true << "append" << M::Changed;
    QTest::newRow("deleted") << true << "delete" << M::Gone;
    QTest::newRow("still none") << false << "" << M::Same;
    QTest::newRow("one made where there was none") << false << "replace same" << M::Changed;
}

void tst_FileStamp::compare() {
    QFETCH(bool, before);
    QFETCH(QString, other);
    QFETCH(Storage::FileStamp::Match, match);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("試作処方.txt"));
    const QByteArray bytes("\"Rose\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const QByteArray otherBytes("\"Rosa\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"\r\n");
    Storage::Disk disk;
    Storage::FileStamp stamp = Storage::FileStamp::absent();
    if (before) {
        // Saved an hour before it is read: only the file's id, times and bytes tell a change.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        QVERIFY(file.flush());
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();
        QByteArray read;
        Storage::FileSystem::Failure failure;
        QVERIFY(Storage::SafeFile::readAll(disk, path, &read, &failure, &stamp));
    }
    if (other == u"touch") {
        CHECKED(OtherProgram::touch(path));
    } else if (other == u"replace same") {
        CHECKED(OtherProgram::replace(path, bytes));
    } else if (other == u"replace other") {
        CHECKED(OtherProgram::replace(path, otherBytes));
    } else if (other == u"same-time other") {
        CHECKED(OtherProgram::rewriteKeepingTime(path, otherBytes));
    } else if (other == u"append") {
        CHECKED(OtherProgram::append(path, bytes));
    } else if (other == u"delete") {
        CHECKED(OtherProgram::remove(path));
    }

    Storage::FileStamp now;
    Storage::FileSystem::Failure failure;
    QCOMPARE(stamp.compare(disk, path, &now, &failure), match);
    // What is there now compares as the same with the reading it gave.
    QCOMPARE(now.compare(disk, path, nullptr, &failure), Storage::FileStamp::Match::Same);
}

QTEST_GUILESS_MAIN(tst_FileStamp)
#include "tst_filestamp.moc"
