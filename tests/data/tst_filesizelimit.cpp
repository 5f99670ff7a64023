// Writes that run out of room: a file-size limit makes every write beyond it fail
// with EFBIG, even for root, the way a full disk does. The limit belongs to the
// whole process, so these cases live in their own executable, and each case
// restores it.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/storage/Backup.h"
#include "data/storage/Disk.h"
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

BaseRecord fields(const QString& code, const QString& element = QString()) {
    BaseRecord record;
    record[1] = code;
    record[2] = element;
    return record;
}

Blend blendOf(const QString& code) {
    Blend blend;
    blend.slot(1).code = code;
    return blend;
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
    QCOMPARE(objects().catalogue.loadForRegister().status, FileRead::Status::Loaded);
    RegisterReading& catalogue = *objects().catalogue.forRegister();
    for (int r = 1; r <= 1000; ++r) {  // far beyond the limit once written
        const BaseRecord record = fields(QStringLiteral("Big%1").arg(r, 5, 10, QLatin1Char('0')),
                                         QStringLiteral("ジャスミン アブソリュート %1").arg(r));
        r <= catalogue.recordCount() ? catalogue.setRecord(r, record) : void(catalogue.addRecord(record));
    }
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(catalogue.save(), &message));
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。ファイルが大きすぎて"
                                          "書き込めません。\n元のファイルはそのまま残っています。\n")),
        qPrintable(message));
    QCOMPARE(program().readBase(), old);
    QCOMPARE(dataEntries(program()), QStringList{"ベース情報.txt"});    // no temporary file left
    QCOMPARE(catalogue.BaseData(1, 1000), QStringLiteral("Big01000"));  // the table keeps its changes
}

// A hard link needs no room; the copy made where links fail does.
void tst_FileSizeLimit::backupCopyTooLarge() {
    // One record written before the limit, larger than it; saved small.
    const QByteArray old = TestProgram::sjisLines(
        {TestProgram::baseLine(QStringLiteral("Big00001"), {QString(int(kLimit), u'x')})});
    QVERIFY(old.size() > qsizetype(kLimit));
    program().writeBase(old);
    QCOMPARE(objects().catalogue.loadForRegister().status, FileRead::Status::Loaded);
    RegisterReading& catalogue = *objects().catalogue.forRegister();
    catalogue.setRecord(1, fields(QStringLiteral("Cite0903")));
    objects().disk().injectFailure(Storage::FileSystem::Step::Link,
                                   Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission),
                                   QStringLiteral("backup"));
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(catalogue.save(), &message));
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
    // Written before the limit, larger than it: so is the file without its first sample.
    QStringList lines{R"("Rose","","Cite0903","","","","")"};
    for (int i = 0; i < 1000; ++i) {
        lines << TestProgram::sampleLine(QStringLiteral("試作処方 %1").arg(i),
                                         {QStringLiteral("ローズ0101")});
    }
    const QByteArray old = TestProgram::sjisLines(lines);
    program().writeSamples(old);
    SampleStore& samples = objects().samples;
    QCOMPARE(samples.LoadSampleData(QStringLiteral("Rose")), SampleLookup::found(1));
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(!written(samples.remove(QStringLiteral("Rose")), &message));
    }
    QVERIFY2(
        message.startsWith(QStringLiteral("[VBdata\\試作処方.txt] を書き換えられません。ファイルが大きすぎて"
                                          "書き込めません。\n元のファイルはそのまま残っています。\n")),
        qPrintable(message));
    QCOMPARE(program().readSamples(), old);
    QCOMPARE(samples.rowCount(), 1001);
}

void tst_FileSizeLimit::appendBeyondTheLimit() {
    // Just below the limit, and without a final line end, so the append writes more than the line.
    QByteArray old(qsizetype(kLimit) - 10, 'x');
    program().writeSamples(old);
    SampleStore& samples = objects().samples;
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(kLimit));
        QVERIFY(
            !written(samples.save(QStringLiteral("Rose"), blendOf(QStringLiteral("Cite0903"))), &message));
    }
    QVERIFY2(message.startsWith(QStringLiteral("[VBdata\\試作処方.txt] に保存できません。ファイルが大きすぎて"
                                               "書き込めません。\nファイルは元のままです。\n")),
             qPrintable(message));
    QCOMPARE(program().readSamples(), old);
    QCOMPARE(samples.names(), QStringList{QString(old)});  // the file as read, without the sample
}

void tst_FileSizeLimit::firstAppendFails() {
    program().makeDataFolder();
    SampleStore& samples = objects().samples;
    QString message;
    {
        FileSizeLimit limit;
        QVERIFY(limit.impose(0));
        QVERIFY(
            !written(samples.save(QStringLiteral("Rose"), blendOf(QStringLiteral("Cite0903"))), &message));
    }
    QVERIFY(!message.isEmpty());
    QVERIFY(!QFileInfo::exists(program().samplePath()));  // still "no sample file", not an empty one
    QCOMPARE(samples.LoadSampleData(QString()), kNoSampleFile);
    QVERIFY(!samples.present());
}

QTEST_GUILESS_MAIN(tst_FileSizeLimit)
#include "tst_filesizelimit.moc"
