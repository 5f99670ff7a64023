// Whole-or-nothing writing against real obstacles: replacing through a new file
// beside the old one, appends that leave the file as it was when they fail, and
// reading. Faults at each single step are tried in tst_writefaults.
#include "data/storage/Backup.h"
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"
#include "tests/support/Checks.h"
#include "tests/support/DataFixture.h"
#include "tests/support/HeldOpen.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {

// Runs replace, appendLine and readAll of SafeFile on real files in the fixture's program folder.
// The failing tests build an obstacle, make the call and then check two things: the cause told,
// and that what was there before still is. The others read the content back after the calls
// succeed. entries() gives the names in a folder, hidden ones too, so that a temporary file left
// behind shows up as a difference. A held file needs an order: ask HeldOpen::available() first,
// then hold, and release before the save is tried again.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The file written with its content, then held open as another program would
// hold it, until the holder goes. Use through CHECKED.
void holdOpen(std::optional<HeldOpen>& holder, const QString& path, const QByteArray& content) {
    QFile file(path);
    // A failed QVERIFY returns from this function only, so the caller has to look for the failure
    // itself before it goes on.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    // Closed before the holder starts, so that the bytes are in the file and the holder alone has
    // it open.
    file.close();
    // Built in the caller's optional, so the hold outlasts this function.
    holder.emplace(path);
    QVERIFY(holder->isHeld());
}

}  // namespace

class tst_SafeFile : public DataFixture {
    Q_OBJECT
  private slots:
    void replaceFails_data();
    void replaceFails();
    void replaceReplaces();
    void deepFolderBeyondCodePage932();
    void appendFails_data();
    void appendFails();
    void readAllFails();
    void tornEnd_data();
    void tornEnd();
};

// The step tells how far replace came. With a folder at the target the new file can still be
// written beside it, and only the rename over the target fails. With a file as the parent there is
// no place for a new file, so the open fails already.
void tst_SafeFile::replaceFails_data() {
    // replaceFails tests for two of these names and takes any other as fileAsParent, so a new
    // obstacle needs a branch of its own there.
    QTest::addColumn<QString>("obstacle");  // folderAtTarget | fileAsParent | heldOpen
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("cause");
    QTest::newRow("a folder at the target path") << "folderAtTarget" << int(Storage::FileSystem::Step::Rename)
                                                 << int(Storage::FileSystem::Cause::FolderInTheWay);
    QTest::newRow("a regular file where the parent folder should be")
        << "fileAsParent" << int(Storage::FileSystem::Step::Open)
        << int(Storage::FileSystem::Cause::FileInTheWay);
    // The old file stays whole, and once the other program lets go the save goes through.
    QTest::newRow("the file held open by another program")
        << "heldOpen" << int(Storage::FileSystem::Step::Rename) << int(Storage::FileSystem::Cause::InUse);
}

void tst_SafeFile::replaceFails() {
    QFETCH(QString, obstacle);
    QFETCH(int, step);
    QFETCH(int, cause);
    const QString folder = program().folder();
    QString target = folder + QStringLiteral("/data.txt");
    std::optional<HeldOpen> holder;
    if (obstacle == u"heldOpen") {
        if (!HeldOpen::available()) {
            QSKIP(HeldOpen::kUnavailable);
        }
        CHECKED(holdOpen(holder, target, "old"));
    } else if (obstacle == u"folderAtTarget") {
        QVERIFY(QDir().mkpath(target));
    } else {
        QFile parent(folder + QStringLiteral("/parent"));
        QVERIFY(parent.open(QIODevice::WriteOnly));
        parent.write("old");
        target = parent.fileName() + QStringLiteral("/data.txt");
    }
    const QStringList before = entries(folder);
    Storage::SafeFile::WriteError error;
    QVERIFY(!Storage::SafeFile::replace(objects().disk(), target, "new", &error));
    QCOMPARE(int(error.failure.step), step);
    QCOMPARE(int(Storage::FileSystem::causeOf(error.failure.code)), cause);
    QVERIFY(!error.written);
    QCOMPARE(entries(folder), before);  // no temporary file left behind
    if (obstacle == u"fileAsParent") {
        QFile parent(folder + QStringLiteral("/parent"));
        QVERIFY(parent.open(QIODevice::ReadOnly));
        QCOMPARE(parent.readAll(), QByteArray("old"));
    }
    if (obstacle == u"heldOpen") {
        QByteArray bytes;
        Storage::FileSystem::Failure failure;
        QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
        QCOMPARE(bytes, QByteArray("old"));
        holder->release();
        QVERIFY(Storage::SafeFile::replace(objects().disk(), target, "new", &error));
        QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
        QCOMPARE(bytes, QByteArray("new"));
    }
}

void tst_SafeFile::replaceReplaces() {
    const QString target = program().folder() + QStringLiteral("/data.txt");
    Storage::SafeFile::WriteError error;
    QVERIFY(Storage::SafeFile::replace(objects().disk(), target, "first, longer content", &error));
    // The new file takes the old one's access rights, as an editor saving it would.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(Storage::SafeFile::replace(objects().disk(), target, "second", &error));
    QByteArray bytes;
    Storage::FileSystem::Failure failure;
    QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
    QCOMPARE(bytes, QByteArray("second"));
#if !defined(Q_OS_WIN)  // a new file on Windows takes its folder's access rights
    QCOMPARE(QFile::permissions(target) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
#endif
    QCOMPARE(entries(program().folder()), QStringList{"data.txt"});
}

// The portable program unzipped into a synced Documents folder of a user whose
// name code page 932 cannot spell: every step, the backup's too, past 260
// characters. (Wine takes plain paths of any length; tst_windowspath shows the
// long form Windows needs.)
void tst_SafeFile::deepFolderBeyondCodePage932() {
    QString folder = program().folder() + QStringLiteral("/Zoë/OneDrive - Company Name Co., Ltd/향수");
    while (folder.size() <= 300) {
        folder += QStringLiteral("/Fragrance development 향수 처방");
    }
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir::toNativeSeparators(folder + QStringLiteral("/ベース情報.txt"));
    Storage::SafeFile::WriteError error;
    QVERIFY(Storage::SafeFile::replace(objects().disk(), target, "first\r\n", &error,
                                       Storage::SafeFile::Keep::Backup));
    QVERIFY(Storage::SafeFile::replace(objects().disk(), target, "second\r\n", &error,
                                       Storage::SafeFile::Keep::Backup));
    QVERIFY(Storage::SafeFile::appendLine(objects().disk(), target, "third\r\n", &error));
    QByteArray bytes;
    Storage::FileSystem::Failure failure;
    QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
    QCOMPARE(bytes, QByteArray("second\r\nthird\r\n"));
    const QStringList copies = Storage::Backup::copiesOf(target);
    QCOMPARE(copies.size(), 1);
    QVERIFY(Storage::SafeFile::readAll(objects().disk(),
                                       QDir(Storage::Backup::folderFor(target)).filePath(copies.first()),
                                       &bytes, &failure));
    QCOMPARE(bytes, QByteArray("first\r\n"));
    QCOMPARE(entries(folder), (QStringList{"backup", "ベース情報.txt"}));
}

// There is no step column here: appendFails compares only the cause.
void tst_SafeFile::appendFails_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("cause");
    QTest::newRow("a folder at the target path")
        << "folderAtTarget" << int(Storage::FileSystem::Cause::FolderInTheWay);
    // The missing folder is not made for the append; the call fails instead.
    QTest::newRow("no parent folder") << "noParent" << int(Storage::FileSystem::Cause::NotFound);
    QTest::newRow("the file held open by another program")
        << "heldOpen" << int(Storage::FileSystem::Cause::InUse);
}

void tst_SafeFile::appendFails() {
    QFETCH(QString, obstacle);
    QFETCH(int, cause);
    QString target = program().folder() + QStringLiteral("/data.txt");
    std::optional<HeldOpen> holder;
    if (obstacle == u"heldOpen") {
        if (!HeldOpen::available()) {
            QSKIP(HeldOpen::kUnavailable);
        }
        CHECKED(holdOpen(holder, target, "old\r\n"));
    } else if (obstacle == u"folderAtTarget") {
        QVERIFY(QDir().mkpath(target));
    } else {
        target = program().folder() + QStringLiteral("/missing/data.txt");
    }
    Storage::SafeFile::WriteError error;
    QVERIFY(!Storage::SafeFile::appendLine(objects().disk(), target, "line\r\n", &error));
    QCOMPARE(int(Storage::FileSystem::causeOf(error.failure.code)), cause);
    if (holder) {
        holder->release();
        QByteArray bytes;
        Storage::FileSystem::Failure failure;
        QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
        QCOMPARE(bytes, QByteArray("old\r\n"));
    } else {
        QCOMPARE(QFileInfo(target).isFile(), false);
    }
}

void tst_SafeFile::readAllFails() {
    QByteArray bytes("untouched");
    Storage::FileSystem::Failure failure;
    QVERIFY(!Storage::SafeFile::readAll(objects().disk(), program().folder() + QStringLiteral("/missing.txt"),
                                        &bytes, &failure));
    QCOMPARE(Storage::FileSystem::causeOf(failure.code), Storage::FileSystem::Cause::NotFound);
    QVERIFY(!Storage::SafeFile::readAll(objects().disk(), program().folder(), &bytes, &failure));  // a folder
    QCOMPARE(Storage::FileSystem::causeOf(failure.code), Storage::FileSystem::Cause::FolderInTheWay);
    QCOMPARE(bytes, QByteArray("untouched"));
}

// A file that a power cut left ending in NUL bytes (an append's new size kept
// without its bytes): read without them, and the next append writes its line right
// after the data, keeping the file as found as a backup. A NUL anywhere else is the
// file's own.
void tst_SafeFile::tornEnd_data() {
    QTest::addColumn<QByteArray>("found");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("appended");  // after "new\r\n" is appended
    QTest::addColumn<bool>("keptAsFound");     // a backup of the file as found

    const QByteArray lines = "one\r\ntwo\r\n";
    const QByteArray run(35, '\0');
    QTest::newRow("35 NULs after whole lines") << lines + run << lines << lines + "new\r\n" << true;
    // Longer than the ends an append looks at first.
    const QByteArray cluster(32768, '\0');
    QTest::newRow("a cluster of NULs") << lines + cluster << lines << lines + "new\r\n" << true;
    QTest::newRow("NULs after a line without its end")
        << "one\r\ntwo" + run << QByteArray("one\r\ntwo") << lines + "new\r\n"
        << true;
    QTest::newRow("nothing but NULs") << run << QByteArray() << QByteArray("new\r\n") << true;
    const QByteArray inside = QByteArray("one\r\n") + run + "two\r\n";
    QTest::newRow("NULs inside, not at the end") << inside << inside << inside + "new\r\n" << false;
}

void tst_SafeFile::tornEnd() {
    QFETCH(QByteArray, found);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, appended);
    QFETCH(bool, keptAsFound);
    const QString target = program().folder() + QStringLiteral("/試作処方.txt");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(found) == found.size());
    }
    QByteArray bytes;
    Storage::FileSystem::Failure failure;
    QVERIFY(Storage::SafeFile::readAll(objects().disk(), target, &bytes, &failure));
    QCOMPARE(bytes, read);

    Storage::SafeFile::WriteError error;
    QVERIFY(Storage::SafeFile::appendLine(objects().disk(), target, "new\r\n", &error,
                                          {nullptr, [](QByteArrayView tail) {
                                               return tail.endsWith("\r\n") ? QByteArray()
                                                                            : QByteArray("\r\n");
                                           }}));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), appended);
    const QStringList copies = Storage::Backup::copiesOf(target);
    QCOMPARE(copies.size(), keptAsFound ? 1 : 0);
    if (keptAsFound) {
        QFile copy(QDir(Storage::Backup::folderFor(target)).filePath(copies.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), found);
    }
}

// Runs with a QCoreApplication and so needs no display. The moc file is included below because a
// class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
