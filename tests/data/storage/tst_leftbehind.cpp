// What a save that did not get to its rename leaves behind: the new file written
// beside the data file (or a backup's copy in the backup folder), which a power cut
// or a kill leaves under its temporary name. The next save of that file removes
// such files once they are an hour old (another copy of the program may be writing
// one right now), and nothing else.
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"
#include "data/storage/TemporaryFiles.h"
#include "tests/support/Checks.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#if !defined(Q_OS_WIN)
#include <csignal>
#endif

namespace {

enum class Save {
    Replace,  // the catalogue's "Save and End", a sample delete: a new file renamed over the old one
    Append,   // a recipe's "Save": a line added at the end
};

const QString kCatalogue = QStringLiteral("ベース情報.txt");
const QByteArray kOld = "\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n";
const QByteArray kNew = "\"Rose1201\",\"\",\"\",\"\",\"\",\"\"\r\n";
constexpr qint64 kHour = 3600;

void writeFile(const QString& path, const QByteArray& bytes, qint64 age) {
    QFile file(path);
    // Flushed first: a write after the time is set would set it again.
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush(),
             qPrintable(path));
    QVERIFY(
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age), QFileDevice::FileModificationTime));
}

void setAge(const QString& path, qint64 seconds) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The temporary files in the folder: those whose names the program's own naming gives.
[[maybe_unused]] QStringList temporaryFilesIn(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!Storage::TemporaryFiles::targetOf(name).isEmpty()) {
            found << name;
        }
    }
    return found;
}

bool saveFile(Storage::Disk& disk, Save how, const QString& path, const QByteArray& bytes) {
    Storage::SafeFile::WriteError error;
    return how == Save::Replace
               ? Storage::SafeFile::replace(disk, path, bytes, &error, Storage::SafeFile::Keep::Backup)
               : Storage::SafeFile::appendLine(disk, path, bytes, &error);
}

}  // namespace

Q_DECLARE_METATYPE(Save)

class tst_LeftBehind : public DataFixture {
    Q_OBJECT
  private slots:
    void naming_data();
    void naming();
    void removedByTheNextSave_data();
    void removedByTheNextSave();
    void killedBeforeItsRename_data();
    void killedBeforeItsRename();
};

void tst_LeftBehind::naming_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");  // empty: not of the program's naming
    QTest::newRow("the program's own") << "ベース情報.txt.saving-k3x9q2.tmp" << kCatalogue;
    QTest::newRow("a backup's copy") << "ベース情報 2026-12-15 082732 (3).txt.saving-000000.tmp"
                                     << "ベース情報 2026-12-15 082732 (3).txt";
    // What earlier versions named theirs (six letters after a dot) looks like a user's own file.
    QTest::newRow("the earlier naming") << "ベース情報.txt.k3x9q2"
                                        << "";
    QTest::newRow("a user's backup") << "ベース情報.txt.backup"
                                     << "";
    QTest::newRow("capitals") << "ベース情報.txt.saving-K3X9Q2.tmp"
                              << "";
    QTest::newRow("five letters") << "ベース情報.txt.saving-k3x9q.tmp"
                                  << "";
    QTest::newRow("no target") << ".saving-k3x9q2.tmp"
                               << "";
    QTest::newRow("another extension") << "ベース情報.txt.saving-k3x9q2.txt"
                                       << "";
}

void tst_LeftBehind::naming() {
    QFETCH(QString, name);
    QFETCH(QString, target);
    QCOMPARE(Storage::TemporaryFiles::targetOf(name), target);
}

void tst_LeftBehind::removedByTheNextSave_data() {
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("planted");  // under VBdata
    QTest::addColumn<qint64>("age");       // seconds since its last change
    QTest::addColumn<bool>("removed");

    // One of the program's own, made by the file layer, stands for the leftover.
    const QString own = QStringLiteral("<own>");
    const QString copy = QStringLiteral("backup/ベース情報 2026-12-15 082732 (3).txt");
    for (const Save how : {Save::Replace, Save::Append}) {
        const char* kind = how == Save::Replace ? "replace" : "append";
        QTest::addRow("%s: its own, two hours old", kind) << how << own << 2 * kHour << true;
        QTest::addRow("%s: its own, a minute old", kind) << how << own << qint64(60) << false;
        QTest::addRow("%s: its own, from a clock ahead", kind) << how << own << -kHour << false;
        QTest::addRow("%s: another data file's", kind)
            << how << QStringLiteral("試作処方.txt.saving-k3x9q2.tmp") << 2 * kHour << false;
        for (const char* user :
             {"ベース情報 old.txt", "ベース情報.txt.bak", "ベース情報.txt.backup", "ベース情報.txt.k3x9q2"}) {
            QTest::addRow("%s: %s", kind, user) << how << QString::fromUtf8(user) << 2 * kHour << false;
        }
    }
    // The copy a backup is written through where the disk has no hard links.
    QTest::newRow("replace: a backup's copy, two hours old")
        << Save::Replace << copy + QStringLiteral(".saving-k3x9q2.tmp") << 2 * kHour << true;
    QTest::newRow("replace: a backup's copy, a minute old")
        << Save::Replace << copy + QStringLiteral(".saving-k3x9q2.tmp") << qint64(60) << false;
    QTest::newRow("replace: a backup's copy of the version before, two hours old")
        << Save::Replace << copy + QStringLiteral(".part") << 2 * kHour << true;
    QTest::newRow("replace: another file's copy of the version before")
        << Save::Replace << QStringLiteral("backup/試作処方 2026-12-15 082732 (3).txt.part") << 2 * kHour
        << false;
    QTest::newRow("replace: a user's file in the backup folder")
        << Save::Replace << QStringLiteral("backup/メモ.txt.part") << 2 * kHour << false;
    QTest::newRow("append: a backup's copy stays (an append keeps no backup)")
        << Save::Append << copy + QStringLiteral(".saving-k3x9q2.tmp") << 2 * kHour << false;
}

void tst_LeftBehind::removedByTheNextSave() {
    QFETCH(Save, save);
    QFETCH(QString, planted);
    QFETCH(qint64, age);
    QFETCH(bool, removed);
    program().makeDataFolder();
    QVERIFY(QDir().mkpath(program().dataFolder() + QStringLiteral("/backup")));
    const QString path = program().basePath();
    CHECKED(writeFile(path, kOld, 2 * kHour));
    QString leftover;
    if (planted == u"<own>") {
        Storage::FileSystem::File file;
        Storage::FileSystem::Failure failure;
        QVERIFY(Storage::TemporaryFiles::createBeside(objects().disk(), path, &file, &failure));
        leftover = file.path;
        QCOMPARE(Storage::TemporaryFiles::targetOf(QFileInfo(leftover).fileName()), kCatalogue);
        QVERIFY(objects().disk().writeAt(file, 0, kNew.constData(), kNew.size(), &failure));
        QVERIFY(objects().disk().close(file, &failure));
        CHECKED(setAge(leftover, age));
    } else {
        leftover = program().dataFolder() + u'/' + planted;
        CHECKED(writeFile(leftover, kNew, age));
    }

    QVERIFY(saveFile(objects().disk(), save, path, kNew));

    QCOMPARE(QFileInfo::exists(leftover), !removed);
    QCOMPARE(contentOf(path), save == Save::Replace ? kNew : kOld + kNew);
    // The save's own temporary file is in place, not left beside it.
    QStringList expected{kCatalogue, QStringLiteral("backup")};
    if (!removed && QFileInfo(leftover).dir() == QDir(program().dataFolder())) {
        expected << QFileInfo(leftover).fileName();
    }
    expected.sort();
    QCOMPARE(QDir(program().dataFolder())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expected);
}

void tst_LeftBehind::killedBeforeItsRename_data() {
    QTest::addColumn<qint64>("age");  // when the next save comes, seconds since the killed one
    QTest::addColumn<bool>("removed");
    QTest::newRow("the next save an hour later") << qint64(kHour + 60) << true;
    QTest::newRow("the next save a minute later") << qint64(60) << false;
}

// A real save killed with SIGKILL after its new file is written and synced, right
// before its rename: a tracer holds the rename back until the kill.
void tst_LeftBehind::killedBeforeItsRename() {
    QFETCH(qint64, age);
    QFETCH(bool, removed);
#if defined(Q_OS_WIN)
    Q_UNUSED(age);
    Q_UNUSED(removed);
    QSKIP("needs strace, which holds the save back right before its rename (Linux)");
#else
    // Every rename call this machine has (which of them a system has, and which the
    // save makes, is the system's and the C library's), each held back on its way in.
    const QString renames = QStringLiteral("/^rename(at2?)?$");
    const QStringList holdingBack{QStringLiteral("-f"),
                                  QStringLiteral("-o"),
                                  QStringLiteral("/dev/null"),
                                  QStringLiteral("-e"),
                                  QStringLiteral("trace=") + renames,
                                  QStringLiteral("-e"),
                                  QStringLiteral("inject=%1:delay_enter=120000000").arg(renames)};
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    // An strace that cannot hold a call back, or may not trace here, would let the save run through.
    if (strace.isEmpty() ||
        QProcess::execute(strace, holdingBack + QStringList{QStringLiteral("true")}) != 0) {
        QSKIP(
            "needs strace that holds a call back (-e inject=...:delay_enter), allowed to trace a process "
            "here");
    }
    program().makeDataFolder();
    const QString path = program().basePath();
    CHECKED(writeFile(path, kOld, 2 * kHour));
    const QString bytes = program().folder() + QStringLiteral("/new.txt");
    CHECKED(writeFile(bytes, kNew, 0));

    QProcess saver;
    saver.start(strace, holdingBack + QStringList{QStringLiteral(BLEND_SAVER), path, bytes});
    QVERIFY2(saver.waitForStarted(10000), qPrintable(saver.errorString()));
    QDeadlineTimer deadline(60000);
    while (!saver.canReadLine() && !deadline.hasExpired()) {
        saver.waitForReadyRead(100);
    }
    const qint64 pid = saver.readLine().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // Written whole beside the file: from here the save only waits for its rename.
    QStringList left;
    while (!deadline.hasExpired()) {
        left = temporaryFilesIn(program().dataFolder());
        if (left.size() == 1 && contentOf(program().dataFolder() + u'/' + left.first()) == kNew) {
            break;
        }
        QTest::qWait(20);
    }
    QCOMPARE(left.size(), 1);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    // The tracer would sleep out its delay before it saw the death: it goes too.
    saver.kill();
    QVERIFY(saver.state() == QProcess::NotRunning || saver.waitForFinished(30000));
    const QString leftover = program().dataFolder() + u'/' + left.first();
    QCOMPARE(contentOf(path), kOld);  // the old file whole, as it must be
    QCOMPARE(Storage::TemporaryFiles::targetOf(left.first()), kCatalogue);

    CHECKED(setAge(leftover, age));
    const QByteArray newer = "\"Vani1401\",\"\",\"\",\"\",\"\",\"\"\r\n";
    QVERIFY(saveFile(objects().disk(), Save::Replace, path, newer));
    QCOMPARE(contentOf(path), newer);
    QCOMPARE(QFileInfo::exists(leftover), !removed);
    QCOMPARE(temporaryFilesIn(program().dataFolder()), removed ? QStringList() : QStringList{left.first()});
#endif
}

QTEST_GUILESS_MAIN(tst_LeftBehind)
#include "tst_leftbehind.moc"
