// Resolving data file names under the program folder, in file and folder mode, and
// the questions folder mode comes back with before it makes the data folder.
#include "data/DataPath.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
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

namespace {

// The answers to the questions, in order, as a screen would give them.
using Answers = QList<bool>;
using Questions = QList<Question>;

// DataPath as a screen runs it: each question answered with the next answer and
// asked again with it; *asked the questions, in order.
DataPathAnswer resolveAnswering(const DataFolder& folder, const QString& name, PathMode mode, Answers answers,
                                QList<Ask>* asked) {
    Consent consent;
    for (;;) {
        DataPathAnswer answer = folder.DataPath(name, mode, consent);
        if (!answer.ask || answers.isEmpty()) {
            return answer;
        }
        asked->append(*answer.ask);
        consent.answer(answer.ask->question, answers.takeFirst());
    }
}

Questions questionsOf(const QList<Ask>& asked) {
    Questions questions;
    for (const Ask& ask : asked) {
        questions.append(ask.question);
    }
    return questions;
}

}  // namespace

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
        << "none" << PathMode::Folder << Answers{true} << true << true;
    QTest::newRow("folder mode, no folder, Cancel")
        << "none" << PathMode::Folder << Answers{false} << false << false;
    QTest::newRow("folder mode, VBdata is a file")
        << "dataIsFile" << PathMode::Folder << Answers{} << false << false;
}

void tst_DataPath::resolve() {
    QFETCH(QString, setup);
    QFETCH(PathMode, mode);
    QFETCH(Answers, answers);
    QFETCH(bool, givesPath);
    QFETCH(bool, folderAfter);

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
    QList<Ask> asked;
    const DataPathAnswer answer = resolveAnswering(objects().folder, kBaseFile, mode, answers, &asked);
    QCOMPARE(answer.path, givesPath ? expected : QString());
    QVERIFY(answer.message.isEmpty());
    QCOMPARE(QFileInfo(program().dataFolder()).isDir(), folderAfter);
    QCOMPARE(asked.size(), answers.size());
    if (!answers.isEmpty()) {
        // About the folder it would make, as the box's title shows it.
        QCOMPARE(asked.last(),
                 (Ask{Question::MakeDataFolder,
                      QDir::toNativeSeparators(program().folder() + QStringLiteral("/VBdata"))}));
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
    QString programFolder = program().folder();
    if (obstacle == u"fileAsParent") {
        programFolder += QStringLiteral("/program");
        QFile(programFolder).open(QIODevice::WriteOnly);
    } else {
        objects().disk().injectFailure(Storage::FileSystem::Step::CreateFolder,
                                       Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NoPermission),
                                       QStringLiteral("VBdata"));
    }

    const DataFolder folder(programFolder, objects().disk());
    QList<Ask> asked;
    const DataPathAnswer answer = resolveAnswering(folder, kSampleFile, PathMode::Folder, {true}, &asked);
    QCOMPARE(questionsOf(asked), Questions{Question::MakeDataFolder});
    QCOMPARE(answer.path, QString());
    const QString& message = answer.message;
    QVERIFY2(
        message.startsWith(QStringLiteral("データフォルダを作成できません。") + cause + QStringLiteral("\n")),
        qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(programFolder + QStringLiteral("/VBdata"))),
             qPrintable(message));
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
    // In file mode the file is there, in folder mode the folder is not: out of reach,
    // neither may be taken for missing, and nothing may be offered or made.
    if (mode == PathMode::File) {
        program().writeBase("");
    }
    objects().disk().injectFailure(Storage::FileSystem::Step::Look, code, QString(), 0,
                                   Storage::Disk::kEveryCall);

    const DataPathAnswer answer = objects().folder.DataPath(kBaseFile, mode);
    QCOMPARE(answer.path, QString());
    QCOMPARE(answer.ask, std::nullopt);
    const QString& unreachable = answer.message;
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
    // A stick's drive letter goes with the stick. Which letters are given out is the
    // machine's (a network drive, a Wine prefix's own), so the letter is one no drive has now.
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Z'; letter >= 'D'; --letter) {
        if ((drives & (DWORD{1} << (letter - 'A'))) == 0) {
            QTest::newRow("folder mode, a drive that is not there")
                << PathMode::Folder << QStringLiteral("%1:/BlendComposer").arg(QLatin1Char(letter));
            break;
        }
    }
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
    const DataPathAnswer answer = DataFolder(programFolder, objects().disk()).DataPath(kSampleFile, mode);
    QCOMPARE(answer.path, QString());
    QCOMPARE(answer.ask, std::nullopt);  // neither "missing" nor the folder question
    const QString& unreachable = answer.message;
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
    QTest::addColumn<Questions>("asked");  // in order
    QTest::addColumn<bool>("made");

    const Question create = Question::MakeDataFolder;
#if defined(Q_OS_WIN)
    const Question temporary = Question::DataFolderUnderTemporary;
    QTest::newRow("under the temporary folder, No")
        << true << false << Answers{false} << Questions{temporary} << false;
    QTest::newRow("under the temporary folder, Yes, OK")
        << true << false << Answers{true, true} << Questions{temporary, create} << true;
    QTest::newRow("under the temporary folder, Yes, Cancel")
        << true << false << Answers{true, false} << Questions{temporary, create} << false;
    QTest::newRow("under the temporary folder, its data folder there")
        << true << true << Answers{} << Questions{} << true;
    QTest::newRow("a folder of the user's own")
        << false << false << Answers{true} << Questions{create} << true;
#else
    // Elsewhere programs and tests run from the temporary folder on purpose.
    QTest::newRow("under the temporary folder, not asked")
        << true << false << Answers{true} << Questions{create} << true;
#endif
}

void tst_DataPath::temporaryFolder() {
    QFETCH(bool, underTemporary);
    QFETCH(bool, dataThere);
    QFETCH(Answers, answers);
    QFETCH(Questions, asked);
    QFETCH(bool, made);
    QTemporaryDir extracted(QDir::tempPath() +
                            QStringLiteral("/Temp1_blend-composer-windows-x64.zip-XXXXXX"));
    const QString folder = underTemporary ? extracted.path() : program().folder();
    if (dataThere) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/VBdata")));
    }

    QList<Ask> questions;
    const DataPathAnswer answer = resolveAnswering(DataFolder(folder, objects().disk()), kSampleFile,
                                                   PathMode::Folder, answers, &questions);
    QCOMPARE(questionsOf(questions), asked);
    QCOMPARE(answer.path.isEmpty(), !made);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/VBdata")).isDir(), made);
}

QTEST_GUILESS_MAIN(tst_DataPath)
#include "tst_datapath.moc"
