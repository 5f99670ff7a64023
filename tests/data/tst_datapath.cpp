// Resolving data file names under the program folder, in file and folder mode.
#include "data/DataPath.h"
#include "data/storage/FileSystem.h"
#include "tests/support/BoxScript.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <cerrno>
#endif

using namespace Module1;

Q_DECLARE_METATYPE(PathMode)

class tst_DataPath : public DataFixture {
    Q_OBJECT
  private slots:
    void resolve_data();
    void resolve();
    void creatingTheFolderFails_data();
    void creatingTheFolderFails();
    void outOfReach_data();
    void outOfReach();
    void programFolderGone_data();
    void programFolderGone();
    void temporaryFolder_data();
    void temporaryFolder();
};

void tst_DataPath::resolve_data() {
    QTest::addColumn<QString>("setup");  // none | folder | file | fileIsFolder | dataIsFile
    QTest::addColumn<PathMode>("mode");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("givesPath");
    QTest::addColumn<bool>("folderAfter");

    QTest::newRow("file mode, no folder") << "none" << PathMode::File << Answers{} << false << false;
    QTest::newRow("file mode, folder without file")
        << "folder" << PathMode::File << Answers{} << false << true;
    QTest::newRow("file mode, file") << "file" << PathMode::File << Answers{} << true << true;
    QTest::newRow("file mode, a folder in the file's place")
        << "fileIsFolder" << PathMode::File << Answers{} << false << true;
    QTest::newRow("file mode, VBdata is a file")
        << "dataIsFile" << PathMode::File << Answers{} << false << false;
    QTest::newRow("folder mode, folder without file")
        << "folder" << PathMode::Folder << Answers{} << true << true;
    QTest::newRow("folder mode, no folder, OK")
        << "none" << PathMode::Folder << Answers{Host::Answer::Ok} << true << true;
    QTest::newRow("folder mode, no folder, Cancel")
        << "none" << PathMode::Folder << Answers{Host::Answer::Cancel} << false << false;
    QTest::newRow("folder mode, VBdata is a file")
        << "dataIsFile" << PathMode::Folder << Answers{} << false << false;
}

void tst_DataPath::resolve() {
    QFETCH(QString, setup);
    QFETCH(PathMode, mode);
    QFETCH(Answers, answers);
    QFETCH(bool, givesPath);
    QFETCH(bool, folderAfter);

    for (Host::Answer answer : answers) {
        boxes().answer(answer);
    }
    if (setup == u"folder") {
        program().makeDataFolder();
    } else if (setup == u"file") {
        program().writeBase("");
    } else if (setup == u"fileIsFolder") {
        QVERIFY(QDir().mkpath(program().basePath()));
    } else if (setup == u"dataIsFile") {
        QFile file(program().dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // In the system's own form, as the program shows it (backslashes on Windows).
    const QString expected =
        QDir::toNativeSeparators(program().folder() + QStringLiteral("/VBdata/ベース情報.txt"));
    QString unreachable;
    QCOMPARE(DataPath(kBaseFile, mode, &unreachable), givesPath ? expected : QString());
    QCOMPARE(QFileInfo(program().dataFolder()).isDir(), folderAfter);
    QCOMPARE(boxes().count(), answers.size());
    if (!answers.isEmpty()) {
        QCOMPARE(boxes().last().text, QStringLiteral("データフォルダがありません。フォルダを作成しますか？"));
        QCOMPARE(boxes().last().style, (Host::BoxStyle{Host::Buttons::OkCancel}));
        QCOMPARE(boxes().last().title,
                 QDir::toNativeSeparators(program().folder() + QStringLiteral("/VBdata")));
    }
    if (setup != u"file") {
        QVERIFY(!QFileInfo(program().basePath()).isFile());  // DataPath never creates the file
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
    const Storage::FileSystem::InjectedFailures clearedAtTheEnd;
    QString programFolder = program().folder();
    if (obstacle == u"fileAsParent") {
        programFolder += QStringLiteral("/program");
        QFile(programFolder).open(QIODevice::WriteOnly);
        Host::setProgramFolder(programFolder);
    } else {
        Storage::FileSystem::injectFailure(
            Storage::FileSystem::Step::CreateFolder,
            Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission), QStringLiteral("VBdata"));
    }

    boxes().answer(Host::Answer::Ok).answer(Host::Answer::Ok);
    QString unreachable;
    QCOMPARE(DataPath(kSampleFile, PathMode::Folder, &unreachable), QString());
    QCOMPARE(boxes().count(), 2);
    QCOMPARE(boxes().last().style, (Host::BoxStyle{.icon = Host::Icon::Critical}));
    QVERIFY2(boxes().last().text.startsWith(QStringLiteral("データフォルダを作成できません。") + cause +
                                            QStringLiteral("\n")),
             qPrintable(boxes().last().text));
    QVERIFY2(
        boxes().last().text.contains(QDir::toNativeSeparators(programFolder + QStringLiteral("/VBdata"))),
        qPrintable(boxes().last().text));
    QVERIFY(!QFileInfo::exists(programFolder + QStringLiteral("/VBdata")));
}

void tst_DataPath::outOfReach_data() {
    QTest::addColumn<PathMode>("mode");
    QTest::addColumn<int>("code");  // the system's code for the look at the file or the folder
    QTest::addColumn<QString>("cause");

    const QString disconnected = QStringLiteral(
        "ディスクが取り外されたか、ネットワークの接続が切れています。ディスクや USB "
        "メモリ、ネットワークの接続を確かめてください。");
    const QString noPermission = QStringLiteral("このファイルまたはフォルダを使う権限がありません。");
    const QString inputOutput = QStringLiteral(
        "ディスクの読み書きに失敗しました（入出力エラー）。ディスクや USB メモリの接続を確かめてください。");
    struct Code {
        const char* name;
        int code;
        QString cause;
    };
    // The codes each system answers a look with when the data is there but out of
    // reach: a stick pulled out, a network folder gone, no access, a failing disk.
#if defined(Q_OS_WIN)
    const Code codes[] = {
        {"ERROR_NOT_READY", ERROR_NOT_READY, disconnected},
        {"ERROR_DEV_NOT_EXIST", ERROR_DEV_NOT_EXIST, disconnected},
        {"ERROR_NETNAME_DELETED", ERROR_NETNAME_DELETED, disconnected},
        {"ERROR_BAD_NETPATH", ERROR_BAD_NETPATH, disconnected},
        {"ERROR_DEVICE_NOT_CONNECTED", ERROR_DEVICE_NOT_CONNECTED, disconnected},
        {"ERROR_ACCESS_DENIED", ERROR_ACCESS_DENIED, noPermission},
        {"ERROR_IO_DEVICE", ERROR_IO_DEVICE, inputOutput},
    };
#else
    const Code codes[] = {
        {"ENOTCONN", ENOTCONN, disconnected},
        {"ESTALE", ESTALE, disconnected},
        {"ENXIO", ENXIO, disconnected},
        {"EHOSTDOWN", EHOSTDOWN, disconnected},
        {"ENOMEDIUM", ENOMEDIUM, disconnected},
        {"EACCES", EACCES, noPermission},
        {"EIO", EIO, inputOutput},
    };
#endif
    for (const Code& code : codes) {
        QTest::addRow("file mode, %s", code.name) << PathMode::File << code.code << code.cause;
        QTest::addRow("folder mode, %s", code.name) << PathMode::Folder << code.code << code.cause;
    }
}

void tst_DataPath::outOfReach() {
    QFETCH(PathMode, mode);
    QFETCH(int, code);
    QFETCH(QString, cause);
    const Storage::FileSystem::InjectedFailures clearedAtTheEnd;
    // In file mode the file is there, in folder mode the folder is not: out of reach,
    // neither may be taken for missing, and nothing may be offered or made.
    if (mode == PathMode::File) {
        program().writeBase("");
    }
    Storage::FileSystem::injectFailure(Storage::FileSystem::Step::Look, code, QString(), 0,
                                       Storage::FileSystem::kEveryCall);

    QString unreachable;
    QCOMPARE(DataPath(kBaseFile, mode, &unreachable), QString());
    QCOMPARE(boxes().count(), 0);
    const QString name =
        mode == PathMode::File ? QStringLiteral("VBdata\\ベース情報.txt") : QStringLiteral("VBdata");
    const QString looked = QDir::toNativeSeparators(
        program().folder() +
        (mode == PathMode::File ? QStringLiteral("/VBdata/ベース情報.txt") : QStringLiteral("/VBdata")));
    QCOMPARE(unreachable,
             QStringLiteral("[%1] にアクセスできません。%2\n何も書き込んでいません。\n詳細: %3（%4 %5）")
                 .arg(name, cause, Storage::FileSystem::systemText(code),
                      Storage::FileSystem::stepName(Storage::FileSystem::Step::Look), looked));
    QCOMPARE(QFileInfo(program().dataFolder()).isDir(), mode == PathMode::File);
}

void tst_DataPath::programFolderGone_data() {
    QTest::addColumn<PathMode>("mode");
    QTest::addColumn<QString>("programFolder");  // "": one that was there and went away
    QTest::newRow("file mode") << PathMode::File << QString();
    QTest::newRow("folder mode") << PathMode::Folder << QString();
#if defined(Q_OS_WIN)
    // A stick's drive letter goes with the stick.
    QTest::newRow("folder mode, a drive that is not there")
        << PathMode::Folder << QStringLiteral("Q:/BlendComposer");
#endif
}

void tst_DataPath::programFolderGone() {
    QFETCH(PathMode, mode);
    QFETCH(QString, programFolder);
    if (programFolder.isEmpty()) {
        programFolder = program().folder() + QStringLiteral("/unplugged");
        QVERIFY(QDir().mkpath(programFolder + QStringLiteral("/VBdata")));
        QVERIFY(QDir(programFolder).removeRecursively());
    }
    Host::setProgramFolder(programFolder);

    QString unreachable;
    QCOMPARE(DataPath(kSampleFile, mode, &unreachable), QString());
    QCOMPARE(boxes().count(), 0);  // neither "missing" nor the folder question
    QVERIFY2(unreachable.contains(QStringLiteral(
                 "にアクセスできません。プログラムのフォルダが見つかりません。ディスクが取り外されたか、"
                 "フォルダが移動されています。\n何も書き込んでいません。\n")),
             qPrintable(unreachable));
    QVERIFY2(unreachable.endsWith(QDir::toNativeSeparators(programFolder) + QStringLiteral("）")),
             qPrintable(unreachable));
    QVERIFY(!QFileInfo::exists(programFolder));
}

void tst_DataPath::temporaryFolder_data() {
    QTest::addColumn<bool>("underTemporary");  // the program runs from a folder under the temporary folder
    QTest::addColumn<bool>("dataThere");       // its VBdata is there already
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("asked");  // the boxes' texts, in order
    QTest::addColumn<bool>("made");

    const QString temporary = QStringLiteral(
        "このプログラムは一時フォルダから起動されています。zip "
        "ファイルの中から直接起動した可能性があります。\n"
        "一時フォルダは Windows や掃除ツールが後で空にするため、ここに保存したデータは失われます。\n"
        "zip ファイルを自分のフォルダ（ドキュメント、デスクトップ、USB メモリなど）に展開し、"
        "そこからプログラムを起動してください。\n\n"
        "それでも、この一時フォルダにデータフォルダを作成しますか？");
    const QString create = QStringLiteral("データフォルダがありません。フォルダを作成しますか？");
#if defined(Q_OS_WIN)
    QTest::newRow("under the temporary folder, No")
        << true << false << Answers{Host::Answer::No} << QStringList{temporary} << false;
    QTest::newRow("under the temporary folder, Yes, OK")
        << true << false << Answers{Host::Answer::Yes, Host::Answer::Ok} << QStringList{temporary, create}
        << true;
    QTest::newRow("under the temporary folder, its data folder there")
        << true << true << Answers{} << QStringList{} << true;
    QTest::newRow("a folder of the user's own")
        << false << false << Answers{Host::Answer::Ok} << QStringList{create} << true;
#else
    // Elsewhere programs and tests run from the temporary folder on purpose.
    QTest::newRow("under the temporary folder, not asked")
        << true << false << Answers{Host::Answer::Ok} << QStringList{create} << true;
#endif
}

void tst_DataPath::temporaryFolder() {
    QFETCH(bool, underTemporary);
    QFETCH(bool, dataThere);
    QFETCH(Answers, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, made);
    QTemporaryDir extracted(QDir::tempPath() +
                            QStringLiteral("/Temp1_blend-composer-windows-x64.zip-XXXXXX"));
    const QString folder = underTemporary ? extracted.path() : program().folder();
    Host::setProgramFolder(folder);
    if (dataThere) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/VBdata")));
    }
    for (Host::Answer answer : answers) {
        boxes().answer(answer);
    }

    QString unreachable;
    const QString path = DataPath(kSampleFile, PathMode::Folder, &unreachable);
    QCOMPARE(boxes().texts(), asked);
    QCOMPARE(path.isEmpty(), !made);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/VBdata")).isDir(), made);
    // The warning is a question whose safe answer is the default.
    if (!asked.isEmpty() && asked.first().startsWith(QStringLiteral("このプログラムは一時フォルダ"))) {
        const Host::MessageBoxRequest& question = boxes().boxes().first();
        QCOMPARE(question.style.buttons, Host::Buttons::YesNo);
        QCOMPARE(question.style.icon, Host::Icon::Exclamation);
        QCOMPARE(question.style.defaultButton, Host::DefaultButton::Second);
        QCOMPARE(question.title, QStringLiteral("Blend Composer"));
    }
}

QTEST_GUILESS_MAIN(tst_DataPath)
#include "tst_datapath.moc"
