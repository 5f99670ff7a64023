// Dated copies of the data files, made before a file is replaced.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/storage/Backup.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "tests/support/Checks.h"
#include "tests/support/DataFixture.h"
#include "tests/support/FileIdentity.h"
#include "tests/support/TestProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <utility>

using namespace Module1;

namespace {

QByteArray readCopy(const QString& dataFile, const QString& copy) {
    QFile file(QDir(Storage::Backup::folderFor(dataFile)).filePath(copy));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// As the register screen saves: the catalogue read, its only record given the code, saved.
bool saveWithCode(BaseCatalogue& catalogue, const QString& code, QString* message) {
    const FileRead read = catalogue.loadForRegister();
    if (read.status != FileRead::Status::Loaded && read.status != FileRead::Status::Missing) {
        *message = read.message;
        return false;
    }
    BaseRecord record;
    record[1] = code;
    RegisterReading& reading = *catalogue.forRegister();
    reading.recordCount() == 0 ? void(reading.addRecord(record)) : reading.setRecord(1, record);
    return written(reading.save(), message);
}

QByteArray catalogueLine(int i) {
    return QStringLiteral("\"Save%1\",\"\",\"\",\"\",\"\",\"\"\r\n").arg(i).toLatin1();
}

// The copies' clock for one test: the times given, one a copy, in turn.
class StandInClock {
  public:
    StandInClock(Storage::Disk& disk, QList<QDateTime> times)
        : disk_(disk),
          previous_(disk.setClock([this] { return times_.at(next_++ % times_.size()); })),
          times_(std::move(times)) {}
    ~StandInClock() { disk_.setClock(previous_); }
    StandInClock(const StandInClock&) = delete;
    StandInClock& operator=(const StandInClock&) = delete;

  private:
    Storage::Disk& disk_;
    Storage::Disk::Clock previous_;
    QList<QDateTime> times_;
    qsizetype next_ = 0;
};

// Seconds apart from a start, and from the index `backFrom` on from a second start.
QList<QDateTime> timesFrom(const QDateTime& start, int count, int backFrom = -1, const QDateTime& then = {}) {
    QList<QDateTime> times;
    for (int i = 0; i < count; ++i) {
        times.append(backFrom >= 0 && i >= backFrom ? then.addSecs(i) : start.addSecs(i));
    }
    return times;
}

void placeFile(const QString& path, const QByteArray& bytes = "placed") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class tst_Backup : public DataFixture {
    Q_OBJECT
    bool saveWithCode(const QString& code, QString* message) {
        return ::saveWithCode(objects().catalogue, code, message);
    }

  private slots:
    void twentyOneSavesKeepTwenty();
    void orderAsMade_data();
    void orderAsMade();
    void earlierNamesRotateFirst();
    void copiesOfTheTwoFilesAreCountedApart();
    void backupFailureLeavesTheFile_data();
    void backupFailureLeavesTheFile();
    void foreignFilesAreLeftAlone();
    void keptAsHardLinkOrCopy_data();
    void keptAsHardLinkOrCopy();
};

void tst_Backup::twentyOneSavesKeepTwenty() {
    program().makeDataFolder();
    QString message;
    // Save 0 creates the file (nothing to copy); saves 1 to 21 each copy the one before.
    for (int i = 0; i <= 21; ++i) {
        QVERIFY2(saveWithCode(QStringLiteral("Save%1").arg(i), &message), qPrintable(message));
    }
    QCOMPARE(program().readBase(), catalogueLine(21));
    const QStringList copies = Storage::Backup::copiesOf(program().basePath());
    QCOMPARE(copies.size(), Storage::Backup::kKeep);
    static const QRegularExpression name(
        QStringLiteral("^ベース情報 \\d{4}-\\d{2}-\\d{2} \\d{6} \\(\\d+\\)\\.txt$"));
    for (int k = 0; k < copies.size(); ++k) {
        QVERIFY2(name.match(copies[k]).hasMatch(), qPrintable(copies[k]));
        // Oldest first: the copy of save 0 went, the copies of saves 1 to 20 stay, in order.
        QCOMPARE(readCopy(program().basePath(), copies[k]), catalogueLine(k + 1));
    }
}

// The copies are kept and removed in the order they were made, whatever times
// their names show: the local time of each save, which need not grow.
void tst_Backup::orderAsMade_data() {
    QTest::addColumn<QList<QDateTime>>("times");  // the clock at each save
    QTest::addColumn<QString>("newest");          // the name of the last copy

    const QDateTime tokyo(QDate(2026, 12, 15), QTime(8, 27, 32), QTimeZone(9 * 3600));
    const int saves = Storage::Backup::kKeep + 3;
    QTest::newRow("all in one second")
        << QList<QDateTime>(saves, tokyo) << QStringLiteral("ベース情報 2026-12-15 082732 (23).txt");
    QTest::newRow("the clock set back half a day after the 12th save")
        << timesFrom(tokyo, saves, 12, tokyo.addSecs(-12 * 3600 - 1800))
        << QStringLiteral("ベース情報 2026-12-14 195754 (23).txt");
    // Summer time ends in Berlin at 03:00 CEST, and 02:00 to 03:00 comes again in CET.
    QList<QDateTime> repeated;
    for (int i = 0; i < saves; ++i) {
        repeated.append(i < 12 ? QDateTime(QDate(2026, 10, 25), QTime(2, 5 * i), QTimeZone(2 * 3600))
                               : QDateTime(QDate(2026, 10, 25), QTime(2, 5 * (i - 12)), QTimeZone(3600)));
    }
    QTest::newRow("the hour that repeats at the end of summer time")
        << repeated << QStringLiteral("ベース情報 2026-10-25 025000 (23).txt");
}

void tst_Backup::orderAsMade() {
    QFETCH(QList<QDateTime>, times);
    QFETCH(QString, newest);
    const StandInClock clock(objects().disk(), times);
    program().writeBase(catalogueLine(0));
    QString message;
    for (int i = 1; i <= times.size(); ++i) {
        QVERIFY2(saveWithCode(QStringLiteral("Save%1").arg(i), &message), qPrintable(message));
    }
    // Saves 1 to 23 each kept the one before; the copies of 0, 1 and 2 went.
    const QStringList copies = Storage::Backup::copiesOf(program().basePath());
    QCOMPARE(copies.size(), Storage::Backup::kKeep);
    for (int k = 0; k < copies.size(); ++k) {
        QCOMPARE(readCopy(program().basePath(), copies[k]), catalogueLine(k + 3));
    }
    QCOMPARE(copies.last(), newest);
}

// Copies named by earlier versions ("<file name>.<UTC time>") are older than any
// named now, go first, and only for their own file; a file named as a data file
// itself is no copy.
void tst_Backup::earlierNamesRotateFirst() {
    const StandInClock clock(objects().disk(), {QDateTime(QDate(2026, 12, 15), QTime(8, 27, 32))});
    program().writeBase(catalogueLine(0));
    const QString folder = Storage::Backup::folderFor(program().basePath());
    QVERIFY(QDir().mkpath(folder));
    const QStringList earlier{"ベース情報.txt.20270101-000000-000", "ベース情報.txt.20270101-000000-001",
                              "ベース情報.txt.20270102-000000-000"};  // later than the clock: no matter
    const QStringList untouched{"試作処方.txt.20200101-000000-000", "ベース情報.txt", "試作処方.txt"};
    for (const QString& name : earlier + untouched) {
        CHECKED(placeFile(QDir(folder).filePath(name)));
    }
    QString message;
    for (int i = 1; i < Storage::Backup::kKeep; ++i) {
        QVERIFY2(saveWithCode(QStringLiteral("Save%1").arg(i), &message), qPrintable(message));
    }
    // Three earlier and 19 new copies: the two oldest earlier ones went.
    QStringList expected{earlier.last()};
    for (int i = 1; i < Storage::Backup::kKeep; ++i) {
        expected.append(QStringLiteral("ベース情報 2026-12-15 082732 (%1).txt").arg(i));
    }
    QCOMPARE(Storage::Backup::copiesOf(program().basePath()), expected);
    QCOMPARE(Storage::Backup::copiesOf(program().samplePath()), QStringList{untouched.first()});
    for (const QString& name : untouched) {
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
    }
    QCOMPARE(program().readBase(), catalogueLine(Storage::Backup::kKeep - 1));
}

void tst_Backup::copiesOfTheTwoFilesAreCountedApart() {
    program().writeSamples(TestProgram::sjisLines({"\"A\"", "\"B\"", "\"C\""}));
    QCOMPARE(objects().samples.LoadSampleData(QString()), kSampleNotFound);
    QString message;
    QVERIFY(written(objects().samples.remove(QStringLiteral("A")), &message));
    QVERIFY(written(objects().samples.remove(QStringLiteral("B")), &message));
    for (int i = 0; i <= Storage::Backup::kKeep + 2; ++i) {
        QVERIFY2(saveWithCode(QStringLiteral("Save%1").arg(i), &message), qPrintable(message));
    }
    const QStringList samples = Storage::Backup::copiesOf(program().samplePath());
    QCOMPARE(samples.size(), 2);
    QCOMPARE(readCopy(program().samplePath(), samples[0]),
             TestProgram::sjisLines({"\"A\"", "\"B\"", "\"C\""}));
    QCOMPARE(readCopy(program().samplePath(), samples[1]),
             QByteArray("\"B\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"C\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    QCOMPARE(Storage::Backup::copiesOf(program().basePath()).size(), Storage::Backup::kKeep);
}

void tst_Backup::backupFailureLeavesTheFile_data() {
    QTest::addColumn<bool>("catalogue");  // else the sample file
    QTest::newRow("base catalogue") << true;
    QTest::newRow("sample file") << false;
}

void tst_Backup::backupFailureLeavesTheFile() {
    QFETCH(bool, catalogue);
    const QByteArray old = TestProgram::sjisLines({R"("Rose","","Cite0903","","","","")"});
    const QString path = catalogue ? program().basePath() : program().samplePath();
    catalogue ? program().writeBase(old) : program().writeSamples(old);
    // A regular file where the backup folder should be.
    QFile blocker(Storage::Backup::folderFor(path));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString message;
    if (catalogue) {
        QVERIFY(!saveWithCode(QStringLiteral("New0101"), &message));
        QVERIFY2(
            message.startsWith(QStringLiteral(
                "[VBdata\\ベース情報.txt] を保存できません。バックアップを作れません。フォルダを置く場所に"
                "同じ名前のファイルがあります。\n元のファイルはそのまま残っています。\n詳細: ")),
            qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(blocker.fileName())), qPrintable(message));
        QCOMPARE(program().readBase(), old);
    } else {
        QCOMPARE(objects().samples.LoadSampleData(QStringLiteral("Rose")), SampleLookup::found(1));
        QVERIFY(!written(objects().samples.remove(QStringLiteral("Rose")), &message));
        QVERIFY2(
            message.startsWith(QStringLiteral(
                "[VBdata\\試作処方.txt] を書き換えられません。バックアップを作れません。フォルダを置く場所に"
                "同じ名前のファイルがあります。\n元のファイルはそのまま残っています。\n詳細: ")),
            qPrintable(message));
        QCOMPARE(program().readSamples(), old);
        QCOMPARE(objects().samples.rowCount(), 1);
    }
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

void tst_Backup::foreignFilesAreLeftAlone() {
    program().makeDataFolder();
    QVERIFY(QDir().mkpath(Storage::Backup::folderFor(program().basePath())));
    const QStringList foreign{"ベース情報.txt.keep",
                              "ベース情報.txt.20240101-000000-000.bak",
                              "notes.txt",
                              "ベース情報 2026-12-15 082732.txt",
                              "ベース情報 2026-12-15 082732 (1).csv",
                              "ベース情報 2026-12-15 082732 (1).txt.part",
                              "ベース情報のコピー 2026-12-15 082732 (1).txt"};
    for (const QString& name : foreign) {
        QFile file(QDir(Storage::Backup::folderFor(program().basePath())).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString message;
    for (int i = 0; i <= Storage::Backup::kKeep + 1; ++i) {
        QVERIFY(saveWithCode(QStringLiteral("Save%1").arg(i), &message));
    }
    const QStringList all = QDir(Storage::Backup::folderFor(program().basePath())).entryList(QDir::Files);
    QCOMPARE(all.size(), Storage::Backup::kKeep + foreign.size());
    for (const QString& name : foreign) {
        QVERIFY2(all.contains(name), qPrintable(name));
    }
}

void tst_Backup::keptAsHardLinkOrCopy_data() {
    QTest::addColumn<bool>("linksFail");  // as on FAT and exFAT sticks and many network shares
    QTest::newRow("a hard link to the old file") << false;
    QTest::newRow("a copy where links fail") << true;
}

void tst_Backup::keptAsHardLinkOrCopy() {
    QFETCH(bool, linksFail);
    const QByteArray old = catalogueLine(1);
    program().writeBase(old);
    if (!linksFail) {
        // Whether the disk under the temporary folder makes hard links is the disk's.
        const QString probe = program().folder() + QStringLiteral("/link probe");
        Storage::Disk::Failure failure;
        const bool links = objects().disk().link(program().basePath(), probe, &failure);
        QFile::remove(probe);
        if (!links) {
            QSKIP("the disk under the temporary folder makes no hard links (the other row copies)");
        }
    }
    FileIdentity before;
    QVERIFY(identityOf(program().basePath(), &before));
    if (linksFail) {
        objects().disk().injectFailure(Storage::FileSystem::Step::Link,
                                       Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission),
                                       QStringLiteral("backup"));
    }

    QString message;
    QVERIFY2(saveWithCode(QStringLiteral("Save2"), &message), qPrintable(message));
    QCOMPARE(program().readBase(), catalogueLine(2));
    const QStringList copies = Storage::Backup::copiesOf(program().basePath());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readCopy(program().basePath(), copies.first()), old);
    // The link is the old file itself, left with the one name; a copy is a file of its own.
    FileIdentity kept;
    const QString copy = QDir(Storage::Backup::folderFor(program().basePath())).filePath(copies.first());
    QVERIFY(identityOf(copy, &kept));
    QCOMPARE(kept.id == before.id, !linksFail);
    QCOMPARE(kept.links, quint64(1));
    QCOMPARE(QDir(Storage::Backup::folderFor(program().basePath())).entryList(QDir::Files | QDir::Hidden),
             copies);
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
