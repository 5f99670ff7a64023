// Writes that run out of room: a file-size limit makes every write beyond it fail
// with EFBIG, even for root, the way a full disk does. The limit belongs to the
// whole process, so these cases live in their own executable, and each case
// restores it.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/storage/Backup.h"
#include "data/storage/FileSystem.h"
#include "data/storage/SafeFile.h"
#include "tests/support/DataFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Module1;

namespace {

constexpr qint64 kLimit = qint64{16} * 1024;

// A catalogue line as the program writes it, about 80 bytes.
QByteArray catalogue(int records) {
    QByteArray bytes;
    for (int r = 1; r <= records; ++r) {
        bytes += QStringLiteral("\"B%1\",\"ローズ %1\",\"Vanilla\",\"\",\"白檀\",\"\"\r\n")
                     .arg(r, 7, 10, QLatin1Char('0'))
                     .toUtf8();
    }
    return TestProgram::sjis(QString::fromUtf8(bytes));
}

QStringList dataEntries(const TestProgram& program) {
    return QDir(program.dataFolder()).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

class tst_FileSizeLimit : public DataFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void saveCatalogueTooLarge();
    void backupCopyTooLarge();
    void rewriteSamplesTooLarge();
    void appendBeyondTheLimit();
    void firstAppendFails();
};

void tst_FileSizeLimit::initTestCase() {
    if (!FileSizeLimit::available()) {
        QSKIP(FileSizeLimit::kUnavailable);
    }
}

void tst_FileSizeLimit::saveCatalogueTooLarge() {
    const QByteArray old = catalogue(10);
    program().writeBase(old);
    int n = 0;
    QCOMPARE(loadCatalogueForRegister(&n).status, FileRead::Status::Loaded);
    state().baseData.reset(1000);  // far beyond the limit once written
    for (int r = 1; r <= 1000; ++r) {
        state().baseData.set(1, r, QStringLiteral("Big%1").arg(r, 5, 10, QLatin1Char('0')));
        state().baseData.set(2, r, QStringLiteral("ジャスミン アブソリュート %1").arg(r));
    }
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(saveCatalogue(1000), &message));
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。ファイルが大きすぎて"
                                          "書き込めません。\n元のファイルはそのまま残っています。\n")),
        qPrintable(message));
    QCOMPARE(program().readBase(), old);
    QCOMPARE(dataEntries(program()), QStringList{"ベース情報.txt"});  // no temporary file left
    QCOMPARE(BaseData(1, 1000), QStringLiteral("Big01000"));          // the table keeps its changes
}

// A hard link needs no room; the copy made where links fail does.
void tst_FileSizeLimit::backupCopyTooLarge() {
    const Storage::FileSystem::InjectedFailures clearedAtTheEnd;
    const QByteArray old = catalogue(400);  // written before the limit, larger than it
    QVERIFY(old.size() > qsizetype(kLimit));
    program().writeBase(old);
    state().baseData.reset(1);
    state().baseData.set(1, 1, QStringLiteral("Cite0903"));
    Storage::FileSystem::injectFailure(Storage::FileSystem::Step::Link,
                                       Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission),
                                       QStringLiteral("backup"));
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(saveCatalogue(1), &message));
    }
    QVERIFY2(message.startsWith(
                 QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。バックアップを作れません。"
                                "ファイルが大きすぎて書き込めません。\n")),
             qPrintable(message));
    QCOMPARE(program().readBase(), old);
    QCOMPARE(Storage::Backup::copiesOf(program().basePath()), QStringList());
    QCOMPARE(QDir(Storage::Backup::folderFor(program().basePath())).entryList(QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(dataEntries(program()), QStringList{"ベース情報.txt"});
}

void tst_FileSizeLimit::rewriteSamplesTooLarge() {
    const QByteArray old = TestProgram::sjisLines({R"("Rose","","Cite0903","","","","")"});
    program().writeSamples(old);
    QCOMPARE(LoadSampleData(QStringLiteral("Rose")), SampleLookup::found(1));
    state().blend.slot(1).code = QStringLiteral("ローズ0101");
    for (int i = 0; i < 1000; ++i) {
        AddSampleData(QStringLiteral("試作処方 %1").arg(i));
    }
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(RewriteSampleFile(QStringLiteral("Rose")), &message));
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("[VBdata\\試作処方.txt] を書き換えられません。ファイルが大きすぎて"
                                          "書き込めません。\n元のファイルはそのまま残っています。\n")),
        qPrintable(message));
    QCOMPARE(program().readSamples(), old);
    QCOMPARE(state().sampleData.rowCount(), 1001);
}

void tst_FileSizeLimit::appendBeyondTheLimit() {
    // Just below the limit, and without a final line end, so the append writes more than the line.
    QByteArray old(qsizetype(kLimit) - 10, 'x');
    program().writeSamples(old);
    state().blend.slot(1).code = QStringLiteral("Cite0903");
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(AppendSampleFile(QStringLiteral("Rose")), &message));
    }
    QVERIFY2(message.startsWith(QStringLiteral("[VBdata\\試作処方.txt] に保存できません。ファイルが大きすぎて"
                                               "書き込めません。\nファイルは元のままです。\n")),
             qPrintable(message));
    QCOMPARE(program().readSamples(), old);
    QVERIFY(!state().sampleData.present());
}

void tst_FileSizeLimit::firstAppendFails() {
    program().makeDataFolder();
    state().blend.slot(1).code = QStringLiteral("Cite0903");
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(0));
        QVERIFY(!written(AppendSampleFile(QStringLiteral("Rose")), &message));
    }
    QVERIFY(!message.isEmpty());
    QVERIFY(!QFileInfo::exists(program().samplePath()));  // still "no sample file", not an empty one
    QCOMPARE(LoadSampleData(QString()), kNoSampleFile);
}

QTEST_GUILESS_MAIN(tst_FileSizeLimit)
#include "tst_filesizelimit.moc"
