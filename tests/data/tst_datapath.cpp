// Resolving data file names under the program folder, in file and folder mode.
#include "DataPath.h"
#include "storage/FileSystem.h"
#include "support/BoxScript.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Module1;

class tst_DataPath : public QObject {
    Q_OBJECT
  private slots:
    void resolve_data();
    void resolve();
    void creatingTheFolderFails_data();
    void creatingTheFolderFails();
};

void tst_DataPath::resolve_data() {
    QTest::addColumn<QString>("setup");  // none | folder | file | fileIsFolder | dataIsFile
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("givesPath");
    QTest::addColumn<bool>("folderAfter");

    QTest::newRow("file mode, no folder") << "none" << 0 << QList<int>{} << false << false;
    QTest::newRow("file mode, folder without file") << "folder" << 0 << QList<int>{} << false << true;
    QTest::newRow("file mode, file") << "file" << 0 << QList<int>{} << true << true;
    QTest::newRow("file mode, a folder in the file's place")
        << "fileIsFolder" << 0 << QList<int>{} << false << true;
    QTest::newRow("file mode, VBdata is a file") << "dataIsFile" << 0 << QList<int>{} << false << false;
    QTest::newRow("folder mode, folder without file") << "folder" << 1 << QList<int>{} << true << true;
    QTest::newRow("folder mode, no folder, OK") << "none" << 1 << QList<int>{Host::vbOK} << true << true;
    QTest::newRow("folder mode, no folder, Cancel")
        << "none" << 1 << QList<int>{Host::vbCancel} << false << false;
    QTest::newRow("folder mode, VBdata is a file") << "dataIsFile" << 1 << QList<int>{} << false << false;
    QTest::newRow("folder mode, any other flag") << "folder" << 7 << QList<int>{} << true << true;
}

void tst_DataPath::resolve() {
    QFETCH(QString, setup);
    QFETCH(int, mode);
    QFETCH(QList<int>, answers);
    QFETCH(bool, givesPath);
    QFETCH(bool, folderAfter);

    TestProgram program;
    BoxScript boxes;
    for (int answer : answers) {
        boxes.answer(answer);
    }
    if (setup == u"folder") {
        program.makeDataFolder();
    } else if (setup == u"file") {
        program.writeBase("");
    } else if (setup == u"fileIsFolder") {
        QVERIFY(QDir().mkpath(program.basePath()));
    } else if (setup == u"dataIsFile") {
        QFile file(program.dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // In the system's own form, as the program shows it (backslashes on Windows).
    const QString expected =
        QDir::toNativeSeparators(program.folder() + QStringLiteral("/VBdata/ベース情報.txt"));
    QCOMPARE(DataPath(kBaseFile, mode), givesPath ? expected : QString());
    QCOMPARE(QFileInfo(program.dataFolder()).isDir(), folderAfter);
    QCOMPARE(boxes.count(), answers.size());
    if (!answers.isEmpty()) {
        QCOMPARE(boxes.last().text, QStringLiteral("データフォルダがありません。フォルダを作成しますか？"));
        QCOMPARE(boxes.last().style, Host::vbOKCancel);
        QCOMPARE(boxes.last().title, QDir::toNativeSeparators(program.folder() + QStringLiteral("/VBdata")));
    }
    if (setup != u"file") {
        QVERIFY(!QFileInfo(program.basePath()).isFile());  // DataPath never creates the file
    }
}

void tst_DataPath::creatingTheFolderFails_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("cause");
    // A regular file stands where the program folder should be, so no folder can be made under it.
    QTest::newRow("a file where the program folder should be")
        << "fileAsParent" << QStringLiteral("フォルダを置く場所に同じ名前のファイルがあります。");
    // The program unpacked where the user may not write (under "Program Files"): as
    // root every folder can be written, so the refusal is the system's answer given in.
    QTest::newRow("a program folder the user may not write")
        << "noPermission" << QStringLiteral("このファイルまたはフォルダを使う権限がありません。");
}

void tst_DataPath::creatingTheFolderFails() {
    QFETCH(QString, obstacle);
    QFETCH(QString, cause);
    TestProgram program;
    const FileSystem::InjectedFailures clearedAtTheEnd;
    QString programFolder = program.folder();
    if (obstacle == u"fileAsParent") {
        programFolder += QStringLiteral("/program");
        QFile(programFolder).open(QIODevice::WriteOnly);
        Host::setProgramFolder(programFolder);
    } else {
        FileSystem::injectFailure(FileSystem::Step::CreateFolder,
                                  FileSystem::codeFor(FileSystem::Cause::NoPermission),
                                  QStringLiteral("VBdata"));
    }

    BoxScript boxes;
    boxes.answer(Host::vbOK).answer(Host::vbOK);
    QCOMPARE(DataPath(kSampleFile, kFolderMode), QString());
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().style, Host::vbCritical);
    QVERIFY2(boxes.last().text.startsWith(QStringLiteral("データフォルダを作成できません。") + cause +
                                          QStringLiteral("\n")),
             qPrintable(boxes.last().text));
    QVERIFY2(boxes.last().text.contains(QDir::toNativeSeparators(programFolder + QStringLiteral("/VBdata"))),
             qPrintable(boxes.last().text));
    QVERIFY(!QFileInfo::exists(programFolder + QStringLiteral("/VBdata")));
}

QTEST_GUILESS_MAIN(tst_DataPath)
#include "tst_datapath.moc"
