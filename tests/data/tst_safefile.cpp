// Whole-or-nothing writing: checked writes, replacing through a temporary file,
// and appends that leave the file as it was when they fail.
#include "SafeFile.h"
#include "TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Takes `capacity` bytes, at most `chunk` a call, then fails every write.
class FailingDevice : public QIODevice {
  public:
    // Opens the device at once, because QIODevice refuses writes while it is closed; a test can
    // hand it straight to writeAll.
    FailingDevice(qint64 capacity, qint64 chunk) : capacity_(capacity), chunk_(chunk) {
        open(QIODevice::WriteOnly);
    }
    // What has been taken so far. Its size is also the fill level that writeData holds against
    // capacity_.
    QByteArray written;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Takes the smallest of what is offered, the chunk and the room left, so a caller has to offer
    // the rest again. With capacity 25 and chunk 4, the alphabet goes in as six calls of 4 and one
    // of 1; the next call finds no room and gets -1.
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = capacity_ - written.size();
        if (room <= 0) {
            // writeAll is expected to hand exactly this text on as its error.
            setErrorString(QStringLiteral("device full"));
            return -1;
        }
        const qint64 count = std::min({size, chunk_, room});
        written.append(data, count);
        return count;
    }

  private:
    qint64 capacity_;
    qint64 chunk_;
};

// Hidden entries are listed too, so a leftover temporary file shows up even if its name starts
// with a dot.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Qt Test runs the private slots as tests, except those ending in _data: these fill the table for
// the slot of the same name, which then runs once per row.
class tst_SafeFile : public QObject {
    Q_OBJECT
  private slots:
    void writeAll_data();
    void writeAll();
    void replaceFails_data();
    void replaceFails();
    void replaceReplaces();
    void appendFails_data();
    void appendFails();
    void readAllFails();
};

void tst_SafeFile::writeAll_data() {
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<qint64>("chunk");
    QTest::addColumn<bool>("ok");
    QTest::newRow("room for all") << qint64(100) << qint64(100) << true;
    QTest::newRow("short writes add up") << qint64(100) << qint64(3) << true;
    // 7 + 7 + 7 + 5 bytes fill the device to the last one. The row passes only if no further write
    // is tried once all 26 are in, as that would fail.
    QTest::newRow("exactly full") << qint64(26) << qint64(7) << true;
    QTest::newRow("fails after 10 bytes") << qint64(10) << qint64(100) << false;
    QTest::newRow("fails after 25 of 26 bytes, in short writes") << qint64(25) << qint64(4) << false;
    QTest::newRow("fails at once") << qint64(0) << qint64(100) << false;
}

void tst_SafeFile::writeAll() {
    QFETCH(qint64, capacity);
    QFETCH(qint64, chunk);
    QFETCH(bool, ok);
    FailingDevice device(capacity, chunk);
    const QByteArray bytes("abcdefghijklmnopqrstuvwxyz");
    QString error;
    QCOMPARE(SafeFile::writeAll(device, bytes, &error), ok);
    QCOMPARE(error, ok ? QString() : QStringLiteral("device full"));
    // Bytes taken before a failure stay in the device, so the whole-or-nothing promise is not
    // writeAll's own. With capacity 100, left() gives all 26.
    QCOMPARE(device.written, bytes.left(capacity));
}

void tst_SafeFile::replaceFails_data() {
    QTest::addColumn<QString>("obstacle");  // folderAtTarget | fileAsParent
    QTest::newRow("a folder at the target path") << "folderAtTarget";
    QTest::newRow("a regular file where the parent folder should be") << "fileAsParent";
}

void tst_SafeFile::replaceFails() {
    QFETCH(QString, obstacle);
    TestProgram program;
    const QString folder = program.folder();
    QString target = folder + QStringLiteral("/data.txt");
    if (obstacle == u"folderAtTarget") {
        QVERIFY(QDir().mkpath(target));
    } else {
        // The QFile closes at the end of this block, so "old" is on the disk before replace runs.
        QFile parent(folder + QStringLiteral("/parent"));
        QVERIFY(parent.open(QIODevice::WriteOnly));
        parent.write("old");
        target = parent.fileName() + QStringLiteral("/data.txt");
    }
    // Taken after the obstacle is in place, so that any difference later comes from replace.
    const QStringList before = entries(folder);
    QString error;
    QVERIFY(!SafeFile::replace(target, "new", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(entries(folder), before);  // no temporary file left behind
    if (obstacle == u"fileAsParent") {
        QFile parent(folder + QStringLiteral("/parent"));
        QVERIFY(parent.open(QIODevice::ReadOnly));
        QCOMPARE(parent.readAll(), QByteArray("old"));
    }
}

void tst_SafeFile::replaceReplaces() {
    TestProgram program;
    const QString target = program.folder() + QStringLiteral("/data.txt");
    // Starts non-empty, so the check below shows that a successful replace clears an old error.
    QString error = QStringLiteral("stale");
    QVERIFY(SafeFile::replace(target, "first, longer content", &error));
    QVERIFY(error.isEmpty());
    // Shorter than the first content: bytes left over from the longer one would show in the
    // comparison.
    QVERIFY(SafeFile::replace(target, "second", &error));
    QByteArray bytes;
    QVERIFY(SafeFile::readAll(target, &bytes, &error));
    QCOMPARE(bytes, QByteArray("second"));
    QCOMPARE(entries(program.folder()), QStringList{"data.txt"});
}

void tst_SafeFile::appendFails_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder at the target path") << "folderAtTarget";
    QTest::newRow("no parent folder") << "noParent";
}

void tst_SafeFile::appendFails() {
    QFETCH(QString, obstacle);
    TestProgram program;
    QString target = program.folder() + QStringLiteral("/data.txt");
    if (obstacle == u"folderAtTarget") {
        QVERIFY(QDir().mkpath(target));
    } else {
        target = program.folder() + QStringLiteral("/missing/data.txt");
    }
    QString error;
    QVERIFY(!SafeFile::appendLine(target, "line\r\n", &error));
    QVERIFY(!error.isEmpty());
    // Holds for both obstacles: the folder is still a folder, and no file was made under the
    // missing parent.
    QCOMPARE(QFileInfo(target).isFile(), false);
}

// A failed read must leave the caller's buffer as it was, whether nothing is at the path or a
// folder is.
void tst_SafeFile::readAllFails() {
    TestProgram program;
    QByteArray bytes("untouched");
    QString error;
    QVERIFY(!SafeFile::readAll(program.folder() + QStringLiteral("/missing.txt"), &bytes, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!SafeFile::readAll(program.folder(), &bytes, &error));  // a folder
    QCOMPARE(bytes, QByteArray("untouched"));
}

QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
