// A failure at each step of writing the data files, made through the file system
// seam: the old bytes stay (or, once the replace is done, the message says the file
// is written but not confirmed), the caller gets false, and the message names the
// file, the cause in plain words and what was kept.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Module1;
using Storage::FileSystem::Cause;
using Storage::FileSystem::Step;

namespace {

const QString kBase = QStringLiteral("[VBdata\\ベース情報.txt]");
const QString kSamples = QStringLiteral("[VBdata\\試作処方.txt]");
// Which of these two the message must carry depends on how the file is written: whole files are
// replaced, a saved sample is appended.
const QString kReplaceKept = QStringLiteral("元のファイルはそのまま残っています。");
const QString kAppendKept = QStringLiteral("ファイルは元のままです。");
const QString kNotConfirmed =
    QStringLiteral(" は書き込みましたが、ディスクに記録されたことを確かめられません。");
const QString kNotCutBack = QStringLiteral("ファイルを元の長さに戻せませんでした。");
const QString kNoBackup = QStringLiteral("バックアップを作れません。");

const QString kRose = TestProgram::baseLine(QStringLiteral("Rose0101"), {QStringLiteral("ローズ")});
const QString kMusk = TestProgram::baseLine(QStringLiteral("Musk0303"), {QStringLiteral("ムスク")});
const QString kRoseSample = QStringLiteral("\"Rose\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"");
const QString kLilySample = QStringLiteral("\"Lily\",\"\",\"Musk0303\",\"\",\"\",\"\",\"\"");
// The line that saving a sample Iris with Cite0903 in slot 1 has to produce.
const QString kIrisSample = QStringLiteral("\"Iris\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"");

// "Step@folder=Cause": the step fails in that folder with a code of that cause.
struct Fault {
    Step step;
    QString folder;
    int code;
};

// Splits a fault at @ and =: "Link@backup=NoPermission" gives the step Link, the folder backup and
// the system code for NoPermission. An unknown step or cause ends the program through qFatal, so a
// misspelt row cannot pass as a fault that never happened.
Fault parseFault(const QString& text) {
    static const QHash<QString, Step> steps{
        {"Open", Step::Open},         {"Write", Step::Write},
        {"Sync", Step::Sync},         {"Close", Step::Close},
        {"Truncate", Step::Truncate}, {"Link", Step::Link},
        {"Rename", Step::Rename},     {"SyncFolder", Step::SyncFolder},
        {"Read", Step::Read},         {"CreateFolder", Step::CreateFolder}};
    static const QHash<QString, Cause> causes{{"DiskFull", Cause::DiskFull},
                                              {"NoPermission", Cause::NoPermission},
                                              {"ReadOnly", Cause::ReadOnly},
                                              {"InUse", Cause::InUse},
                                              {"InputOutput", Cause::InputOutput}};
    const QString step = text.section(u'@', 0, 0);
    const QString folder = text.section(u'@', 1).section(u'=', 0, 0);
    const QString cause = text.section(u'=', 1);
    if (!steps.contains(step) || !causes.contains(cause)) {
        qFatal("bad fault %s", qPrintable(text));
    }
    return {steps[step], folder, Storage::FileSystem::codeFor(causes[cause])};
}

// Lists hidden entries too, so a temporary file left under a hidden name shows up when the folders
// are compared.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class tst_WriteFaults : public DataFixture {
    Q_OBJECT
  private slots:
    void failedStep_data();
    void failedStep();
};

// The outcome fixes what the file must hold: kept means the old bytes, written the new bytes with
// a message that they are not confirmed, notCutBack the appended line still in place although the
// save failed.
void tst_WriteFaults::failedStep_data() {
    QTest::addColumn<QString>("operation");  // save | rewrite | append | firstAppend | convert
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("words");    // the cause in the message
    QTest::addColumn<QString>("outcome");  // kept | written | notCutBack

    const QString full = QStringLiteral("ディスクの空き容量が足りません。");
    const QString io = QStringLiteral("ディスクの読み書きに失敗しました（入出力エラー）。");
    const QString denied = QStringLiteral("このファイルまたはフォルダを使う権限がありません。");
    const QString readOnly = QStringLiteral("ディスクまたはフォルダが読み取り専用です。");
    const QString inUse = QStringLiteral(
        "ほかのプログラム（表計算ソフト、同期やバックアップのソフトなど）がこのファイルを開いています。");

    // "Save and End": new file, its backup, sync, replace, folder sync.
    QTest::newRow("save: the new file cannot be made")
        << "save" << QStringList{"Open@VBdata=NoPermission"} << denied << "kept";
    QTest::newRow("save: the disk fills up")
        << "save" << QStringList{"Write@VBdata=DiskFull"} << full << "kept";
    QTest::newRow("save: the sync fails") << "save" << QStringList{"Sync@VBdata=InputOutput"} << io << "kept";
    QTest::newRow("save: closing fails") << "save" << QStringList{"Close@VBdata=InputOutput"} << io << "kept";
    // A failed link alone does not stop the save, since a copy is made instead, so the copy must
    // fail as well. The message then gives the copy's cause, a full disk, and not the link's.
    QTest::newRow("save: no link and no room for the copy")
        << "save" << QStringList{"Link@backup=NoPermission", "Write@backup=DiskFull"} << kNoBackup + full
        << "kept";
    QTest::newRow("save: the copy's sync fails")
        << "save" << QStringList{"Link@backup=NoPermission", "Sync@backup=InputOutput"} << kNoBackup + io
        << "kept";
    // Comes before the replace, so the catalogue keeps its old bytes and the new backup must be
    // gone again.
    QTest::newRow("save: the backup folder's sync fails")
        << "save" << QStringList{"SyncFolder@backup=InputOutput"} << kNoBackup + io << "kept";
    QTest::newRow("save: the replace fails")
        << "save" << QStringList{"Rename@VBdata=InUse"} << inUse << "kept";
    // By now the new file has taken the old one's place, so the new bytes are expected even though
    // save reports a failure.
    QTest::newRow("save: the folder's sync fails after the replace")
        << "save" << QStringList{"SyncFolder@VBdata=InputOutput"} << io << "written";

    // A sample deleted: the same replace.
    QTest::newRow("delete: the disk is read-only")
        << "rewrite" << QStringList{"Open@VBdata=ReadOnly"} << readOnly << "kept";
    QTest::newRow("delete: the sync fails")
        << "rewrite" << QStringList{"Sync@VBdata=InputOutput"} << io << "kept";
    QTest::newRow("delete: the folder's sync fails after the replace")
        << "rewrite" << QStringList{"SyncFolder@VBdata=InputOutput"} << io << "written";

    // A sample saved: the line appended and synced, cut back on failure.
    QTest::newRow("append: the file is held by another program")
        << "append" << QStringList{"Open@VBdata=InUse"} << inUse << "kept";
    QTest::newRow("append: the disk fills up")
        << "append" << QStringList{"Write@VBdata=DiskFull"} << full << "kept";
    QTest::newRow("append: the sync fails, the line is cut back")
        << "append" << QStringList{"Sync@VBdata=InputOutput"} << io << "kept";
    QTest::newRow("append: closing fails, the line is cut back")
        << "append" << QStringList{"Close@VBdata=InputOutput"} << io << "kept";
    // The line was already written when the sync failed, and the truncation that would remove it
    // fails too, so the new bytes stay.
    QTest::newRow("append: the sync fails and so does the cut-back")
        << "append" << QStringList{"Sync@VBdata=InputOutput", "Truncate@VBdata=InputOutput"} << io
        << "notCutBack";
    QTest::newRow("first append: the sync fails, no file is left")
        << "firstAppend" << QStringList{"Sync@VBdata=InputOutput"} << io << "kept";
    // Unlike a failed folder sync after a replace, this failure is undone: the new file is
    // removed, and the sample file is missing as before.
    QTest::newRow("first append: the folder's sync fails, no file is left")
        << "firstAppend" << QStringList{"SyncFolder@VBdata=InputOutput"} << io << "kept";

    // A UTF-8 catalogue converted on OK.
    QTest::newRow("conversion: the sync fails")
        << "convert" << QStringList{"Sync@VBdata=InputOutput"} << io << "kept";
    QTest::newRow("conversion: the folder's sync fails after the replace")
        << "convert" << QStringList{"SyncFolder@VBdata=InputOutput"} << io << "written";
}

// Sets up the files, notes the folders' contents, injects the row's faults, runs one operation and
// checks message, file, folders and table. The faults go in after the set-up, or loading and
// preparing could use them up.
void tst_WriteFaults::failedStep() {
    QFETCH(QString, operation);
    QFETCH(QStringList, faults);
    QFETCH(QString, words);
    QFETCH(QString, outcome);

    const bool catalogue = operation == u"save" || operation == u"convert";
    const QString file = catalogue ? kBase : kSamples;
    const QString path = catalogue ? program().basePath() : program().samplePath();

    // Before: the file and its backup folder (as left by an earlier save).
    QByteArray old;
    QByteArray written;  // what the file holds when the write goes through
    if (operation == u"save") {
        old = TestProgram::sjisLines({kRose, kMusk});
        program().writeBase(old);
        QCOMPARE(objects().catalogue.loadForRegister().status, FileRead::Status::Loaded);
        // Entries and elements count from 1, element 0 being unused: entry 2 is Musk0303 and its
        // element 2 the name.
        BaseRecord musk = objects().catalogue.forRegister()->table().record(2);
        musk[2] = QStringLiteral("ホワイトムスク");
        objects().catalogue.forRegister()->setRecord(2, musk);
        written = TestProgram::sjisLines({kRose, TestProgram::baseLine("Musk0303", {"ホワイトムスク"})});
    } else if (operation == u"convert") {
        // Not loaded here, because the loading is itself the operation under test; plain LF and no
        // mark make it a file that needs the question answered.
        old = (kRose + u'\n' + kMusk + u'\n').toUtf8();
        program().writeBase(old);
        written = TestProgram::sjisLines({kRose, kMusk});
    } else if (operation == u"firstAppend") {
        // Only the folder is made; old stays empty and there is no sample file, the case where the
        // append has to create it.
        program().makeDataFolder();
        written = TestProgram::sjisLines({kIrisSample});
    } else {
        old = TestProgram::sjisLines({kRoseSample, kLilySample});
        program().writeSamples(old);
        // An empty name is not found, but the call fills the table with both samples, which remove
        // and save work on and the last check counts.
        QCOMPARE(objects().samples.LoadSampleData(QString()), kSampleNotFound);
        written = operation == u"rewrite" ? TestProgram::sjisLines({kLilySample})
                                          : old + TestProgram::sjisLines({kIrisSample});
    }
    const QString backupFolder = program().dataFolder() + QStringLiteral("/backup");
    // Made before the folders are listed, so a backup folder created by the write itself would not
    // count as something left behind.
    QVERIFY(QDir().mkpath(backupFolder));
    const QStringList folderBefore = entries(program().dataFolder());
    const QStringList backupsBefore = entries(backupFolder);
    Blend blend;
    blend.slot(1).code = QStringLiteral("Cite0903");

    // A file another program holds stays held here (a hold that ends is waited out,
    // which tst_filesystem tries), and the waiting is not slept through.
    Fault last{};
    for (const QString& text : faults) {
        // After the loop this holds the last fault, whose system text the message's last line must
        // give; in a row with two faults the one to be reported has to be listed last.
        last = parseFault(text);
        // The other causes fail one call only, so later steps such as the cut-back after a failed
        // sync work normally.
        const bool held = Storage::FileSystem::causeOf(last.code) == Cause::InUse;
        objects().disk().injectFailure(last.step, last.code, last.folder, 0,
                                       held ? Storage::Disk::kEveryCall : 1);
    }
    // setPause hands back the pause in use, which is put back before the first check, because a
    // failing check leaves the function at once.
    Storage::Disk::Pause slept = objects().disk().setPause([](int) {});
    QString message;
    bool ok = false;
    if (operation == u"save") {
        // Qualified, because the local byte array written hides the function of that name.
        ok = Module1::written(objects().catalogue.forRegister()->save(), &message);
    } else if (operation == u"convert") {
        const FileRead read =
            objects().catalogue.loadForRegister(Consent::with(Question::ConvertFromUtf8, true));
        ok = read.status == FileRead::Status::Loaded;
        message = read.message;
    } else if (operation == u"rewrite") {
        ok = Module1::written(objects().samples.remove(QStringLiteral("Rose")), &message);
    } else {
        ok = Module1::written(objects().samples.save(QStringLiteral("Iris"), blend), &message);
    }
    objects().disk().setPause(std::move(slept));

    QVERIFY(!ok);
    QVERIFY2(message.startsWith(file), qPrintable(message));
    QVERIFY2(message.contains(words), qPrintable(message));
    // The system's own words close the message.
    const QString detail = QStringLiteral("詳細: ") + Storage::FileSystem::systemText(last.code);
    QVERIFY2(message.section(u'\n', -1).startsWith(detail), qPrintable(message));
    // A missing file gets a text of its own, so that it cannot be confused with an empty one.
    const QByteArray now = QFileInfo::exists(path)
                               ? (catalogue ? program().readBase() : program().readSamples())
                               : QByteArray("<none>");
    if (outcome == u"written") {
        QVERIFY2(message.contains(file + kNotConfirmed), qPrintable(message));
        QCOMPARE(now, written);
    } else if (outcome == u"notCutBack") {
        QVERIFY2(message.contains(kNotCutBack), qPrintable(message));
        QCOMPARE(now, written);
    } else {
        // Matching "ppend" covers append and firstAppend, which differ in the capital A.
        const QString keptWords = operation.contains(u"ppend") ? kAppendKept : kReplaceKept;
        QVERIFY2(message.contains(keptWords), qPrintable(message));
        QCOMPARE(now, operation == u"firstAppend" ? QByteArray("<none>") : old);
        QCOMPARE(entries(program().dataFolder()), folderBefore);  // nothing left behind
        QCOMPARE(entries(backupFolder), backupsBefore);
    }
    // The tables are as they were: the callers change them only after a success.
    if (operation == u"save") {
        QCOMPARE(objects().catalogue.forRegister()->BaseData(2, 2), QStringLiteral("ホワイトムスク"));
    } else if (!catalogue) {
        // -1 stands for no table, as expected after a failed first append. Otherwise two samples
        // remain, even in the written case where Rose is already gone from the file.
        QCOMPARE(objects().samples.present() ? objects().samples.rowCount() : -1,
                 operation == u"firstAppend" ? -1 : 2);
    }
}

QTEST_GUILESS_MAIN(tst_WriteFaults)
#include "tst_writefaults.moc"
