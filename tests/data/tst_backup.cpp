// Dated copies of the data files, made before a file is replaced.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/storage/Backup.h"
#include "data/storage/FileSystem.h"
#include "tests/support/DataFixture.h"
#include "tests/support/FileIdentity.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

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
    catalogue.recordCount() == 0 ? void(catalogue.addRecord(record)) : catalogue.setRecord(1, record);
    return written(catalogue.save(), message);
}

QByteArray catalogueLine(int i) {
    return QStringLiteral("\"Save%1\",\"\",\"\",\"\",\"\",\"\"\r\n").arg(i).toLatin1();
}

}  // namespace

class tst_Backup : public DataFixture {
    Q_OBJECT
    bool saveWithCode(const QString& code, QString* message) {
        return ::saveWithCode(objects().catalogue, code, message);
    }

  private slots:
    void twentyOneSavesKeepTwenty();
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
    static const QRegularExpression name(QStringLiteral("^ベース情報\\.txt\\.\\d{8}-\\d{6}-\\d{3}$"));
    for (int k = 0; k < copies.size(); ++k) {
        QVERIFY2(name.match(copies[k]).hasMatch(), qPrintable(copies[k]));
        // Oldest first: the copy of save 0 went, the copies of saves 1 to 20 stay, in order.
        QCOMPARE(readCopy(program().basePath(), copies[k]), catalogueLine(k + 1));
    }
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
    const QStringList foreign{"ベース情報.txt.keep", "ベース情報.txt.20240101-000000-000.bak", "notes.txt"};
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
    const Storage::FileSystem::InjectedFailures clearedAtTheEnd;
    const QByteArray old = catalogueLine(1);
    program().writeBase(old);
    FileIdentity before;
    QVERIFY(identityOf(program().basePath(), &before));
    if (linksFail) {
        Storage::FileSystem::injectFailure(
            Storage::FileSystem::Step::Link,
            Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission), QStringLiteral("backup"));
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
