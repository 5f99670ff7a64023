// Data that is there but cannot be reached is not missing data. The program folder
// on a USB stick that is pulled out while the program runs (an exFAT stick through
// its FUSE driver, whose process is killed), a stick whose mount is gone, a data
// folder the user may not read and a disk that fails to read: every screen that
// looks at a data file says that it cannot be reached and why, in one box, writes
// nothing anywhere (no folder or file made in the stick's place) and stays as it
// was; the texts for a missing file and the folder question never come. Once
// the disk is back, the same action works as usual.
#include "app/Form.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PullableStick.h"
#include "tests/support/ScreenStep.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

enum class Fault {
    Pulled,     // the stick's driver killed: ENOTCONN everywhere on it
    Unmounted,  // the stick's mount taken away: the program folder is gone
    NoAccess,   // the data folder may not be read (EACCES inside it)
    ReadFails,  // the disk fails to read a data file (EIO)
};

enum class Operation {
    Start,             // "Start" on the cover
    Register,          // "Base Register" on the cover
    SaveAndEnd,        // "Save and End" on the register screen, answered Yes
    SampleRead,        // the first "Sample Read" on the picking screen
    SampleReadAgain,   // "Sample Read" once more, the samples read before the fault
    DeleteWhileAsked,  // the fault comes while "Sample Delete"'s question stands
    RecipeSave,        // "Save" on the recipe screen
    SaveWhileAsked,    // the fault comes while "Save"'s question stands
};

const QString kCatalogueName = QStringLiteral("VBdata\\ベース情報.txt");
const QString kSamplesName = QStringLiteral("VBdata\\試作処方.txt");
const QString kTitle = QStringLiteral("Blend Composer");
const QString kDisconnected = QStringLiteral(
    "ディスクが取り外されたか、ネットワークの接続が切れています。ディスクや USB "
    "メモリ、ネットワークの接続を確かめてください。");
const QString kFolderGone = QStringLiteral(
    "プログラムのフォルダが見つかりません。ディスクが取り外されたか、フォルダが移動されています。");
const QString kNoPermission = QStringLiteral("このファイルまたはフォルダを使う権限がありません。");
const QString kInputOutput = QStringLiteral(
    "ディスクの読み書きに失敗しました（入出力エラー）。ディスクや USB メモリの接続を確かめてください。");

// The box: the name, the cause, that nothing was written, and the system's words
// with the call and the path that failed; the call stands as %4.
QString unreachable(const QString& name, const QString& cause, int code, const QString& path) {
    return QStringLiteral("[%1] にアクセスできません。%2\n何も書き込んでいません。\n詳細: %3（%4 %5）")
        .arg(name, cause, Storage::FileSystem::systemText(code), QStringLiteral("%4"),
             QDir::toNativeSeparators(path));
}

// The call the box names, when the box is the expected one with some call in its place.
QString callNamedIn(const QString& text, const QString& expected) {
    const qsizetype at = expected.indexOf(QStringLiteral("%4"));
    const QString before = expected.left(at);
    const QString after = expected.mid(at + 2);
    if (at < 0 || text.size() <= before.size() + after.size() || !text.startsWith(before) ||
        !text.endsWith(after)) {
        return QString();
    }
    return text.mid(before.size(), text.size() - before.size() - after.size());
}

const QByteArray kCatalogue = TestProgram::sjisLines({
    TestProgram::baseLine(QStringLiteral("Rose1201"), {QStringLiteral("ローズオキサイド")}),
    TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラール")}),
});
const QByteArray kSamples = TestProgram::sjisLines({
    QStringLiteral("\"春の試作\",\"Rose1201\",\"\",\"Cite0903\",\"\",\"\",\"\""),
    QStringLiteral("\"夏の試作\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\""),
});

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Screen)

class tst_UnreachableDisk : public GuiFixture {
    Q_OBJECT
    QListView* sampleList();

  private slots:
    void operations_data();
    void operations();

  private:
    void prepare(Operation operation);
    void bringFault(Fault fault);
    void act(Operation operation, Fault fault, bool faultMeanwhile);
    void verifyDoneAsUsual(Operation operation);

    QString folder_;  // the program folder
    std::unique_ptr<PullableStick> stick_;
};

QListView* tst_UnreachableDisk::sampleList() {
    return control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList"));
}

void tst_UnreachableDisk::operations_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Operation>("operation");
    // The box: what it names, the cause, the system's code, the call that failed
    // and its path under the program folder. Every one is an OK box with the
    // critical icon and the program's title.
    //
    // Which call meets a pulled stick first is the kernel's affair: one kernel
    // still answers the look at a file from its cache after the driver has gone,
    // so the opening is what fails, another fails the look itself. The box names
    // the call that failed, whichever of the program's calls on that path it was.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("calls");  // any one of them
    QTest::addColumn<QString>("where");
    // The screen that stays after the box.
    QTest::addColumn<Screen>("stays");

    const QString folder = QStringLiteral("VBdata");
    const QString cataloguePath = QStringLiteral("/VBdata/ベース情報.txt");
    const QString samplesPath = QStringLiteral("/VBdata/試作処方.txt");
    // What the program does on a data file before it has its bytes, and on the folder.
    const QStringList onFile{QStringLiteral("stat"), QStringLiteral("open"), QStringLiteral("read")};
    const QStringList onFolder{QStringLiteral("stat")};
    // Where the stick's mount is gone, nothing of it is asked of a driver: the look fails.
    const QStringList stat{QStringLiteral("stat")};
    const QString programFolder;  // where the mount is gone, the program folder itself is not found

    QTest::newRow("pulled: Start") << Fault::Pulled << Operation::Start << kCatalogueName << kDisconnected
                                   << ENOTCONN << onFile << cataloguePath << Screen::Cover;
    QTest::newRow("pulled: Base Register")
        << Fault::Pulled << Operation::Register << kCatalogueName << kDisconnected << ENOTCONN << onFile
        << cataloguePath << Screen::Cover;
    QTest::newRow("pulled: Save and End")
        << Fault::Pulled << Operation::SaveAndEnd << kCatalogueName << kDisconnected << ENOTCONN << onFile
        << cataloguePath << Screen::BaseAdd;
    QTest::newRow("pulled: Sample Read")
        << Fault::Pulled << Operation::SampleRead << kSamplesName << kDisconnected << ENOTCONN << onFile
        << samplesPath << Screen::Choice;
    QTest::newRow("pulled: Sample Read with the samples read before")
        << Fault::Pulled << Operation::SampleReadAgain << kSamplesName << kDisconnected << ENOTCONN << onFile
        << samplesPath << Screen::Choice;
    QTest::newRow("pulled while Sample Delete asks")
        << Fault::Pulled << Operation::DeleteWhileAsked << kSamplesName << kDisconnected << ENOTCONN << onFile
        << samplesPath << Screen::Choice;
    QTest::newRow("pulled: recipe Save")
        << Fault::Pulled << Operation::RecipeSave << kSamplesName << kDisconnected << ENOTCONN << onFile
        << samplesPath << Screen::Recipe;
    QTest::newRow("pulled while recipe Save asks")
        << Fault::Pulled << Operation::SaveWhileAsked << folder << kDisconnected << ENOTCONN << onFolder
        << QStringLiteral("/VBdata") << Screen::Recipe;

    QTest::newRow("unmounted: Start") << Fault::Unmounted << Operation::Start << kCatalogueName << kFolderGone
                                      << ENOENT << stat << programFolder << Screen::Cover;
    QTest::newRow("unmounted: Save and End")
        << Fault::Unmounted << Operation::SaveAndEnd << folder << kFolderGone << ENOENT << stat
        << programFolder << Screen::BaseAdd;
    QTest::newRow("unmounted: Sample Read")
        << Fault::Unmounted << Operation::SampleRead << kSamplesName << kFolderGone << ENOENT << stat
        << programFolder << Screen::Choice;
    QTest::newRow("unmounted while recipe Save asks")
        << Fault::Unmounted << Operation::SaveWhileAsked << folder << kFolderGone << ENOENT << stat
        << programFolder << Screen::Recipe;

    QTest::newRow("no access: Start") << Fault::NoAccess << Operation::Start << kCatalogueName
                                      << kNoPermission << EACCES << stat << cataloguePath << Screen::Cover;
    QTest::newRow("no access: Save and End")
        << Fault::NoAccess << Operation::SaveAndEnd << kCatalogueName << kNoPermission << EACCES << stat
        << cataloguePath << Screen::BaseAdd;
    QTest::newRow("no access: Sample Read with the samples read before")
        << Fault::NoAccess << Operation::SampleReadAgain << kSamplesName << kNoPermission << EACCES << stat
        << samplesPath << Screen::Choice;

    QTest::newRow("read fails: Start")
        << Fault::ReadFails << Operation::Start << kCatalogueName << kInputOutput << EIO
        << QStringList{QStringLiteral("read")} << cataloguePath << Screen::Cover;
}

void tst_UnreachableDisk::operations() {
    QFETCH(Fault, fault);
    QFETCH(Operation, operation);
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QFETCH(int, code);
    QFETCH(QStringList, calls);
    QFETCH(QString, where);
    QFETCH(Screen, stays);

    stick_.reset();
    if (fault == Fault::Pulled || fault == Fault::Unmounted) {
        const QString why = PullableStick::unavailable();
        if (!why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        stick_ = std::make_unique<PullableStick>();
        CHECKED(stick_->insert());
        folder_ = stick_->path() + QStringLiteral("/BlendComposer");
        moveProgramTo(folder_);
    } else {
        folder_ = program().folder();
    }
    QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/VBdata")));
    const QString cataloguePath = folder_ + QStringLiteral("/VBdata/ベース情報.txt");
    const QString samplesPath = folder_ + QStringLiteral("/VBdata/試作処方.txt");
    for (const auto& [path, bytes] :
         {std::pair{cataloguePath, kCatalogue}, std::pair{samplesPath, kSamples}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    screens().start();
    CHECKED(prepare(operation));
    const bool meanwhile = operation == Operation::DeleteWhileAsked || operation == Operation::SaveWhileAsked;
    if (!meanwhile) {
        CHECKED(bringFault(fault));
    }
    boxes().clear();
    CHECKED(act(operation, fault, meanwhile));

    // One box after the action's own question (if any): the reason, as a failure.
    QVERIFY(boxes().count() >= 1);
    const Desktop::MessageBoxRequest& box = boxes().last();
    const QString expected = unreachable(name, cause, code, folder_ + where);
    const QString call = callNamedIn(box.text, expected);
    QVERIFY2(calls.contains(call),
             qPrintable(box.text + QStringLiteral("\nexpected: ") + expected.arg(calls.join(u'|'))));
    QCOMPARE(box.style.buttons, Desktop::Buttons::Ok);
    QCOMPARE(box.style.icon, Desktop::Icon::Critical);
    QCOMPARE(box.title, kTitle);
    for (const QString& text : boxes().texts()) {
        QVERIFY2(!text.contains(QStringLiteral("] がありません！")) &&
                     !text.contains(QStringLiteral("フォルダを作成しますか")),
                 qPrintable(text));
    }
    QVERIFY(screens().isVisible(stays));
    if (stays == Screen::Choice) {
        QVERIFY(!sampleList()->isVisible());
    }
    QCOMPARE(ending().count(), 0);

    // Nothing written anywhere: not in the stick's place while it is out, not on it.
    if (stick_) {
        CHECKED(stick_->unmount());
        QCOMPARE(entriesOf(stick_->path()), QStringList());
        CHECKED(stick_->plugIn());
    } else {
        objects().disk().clearInjectedFailures();
    }
    QCOMPARE(entriesOf(folder_ + QStringLiteral("/VBdata")),
             (QStringList{QStringLiteral("ベース情報.txt"), QStringLiteral("試作処方.txt")}));
    QCOMPARE(contentOf(cataloguePath), kCatalogue);
    QCOMPARE(contentOf(samplesPath), kSamples);

    // The disk is back: the same action works as usual.
    CHECKED(verifyDoneAsUsual(operation));
    stick_.reset();
}

void tst_UnreachableDisk::prepare(Operation operation) {
    switch (operation) {
        case Operation::Start:
        case Operation::Register:
            return;
        case Operation::SaveAndEnd:
            click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
            QVERIFY(screens().isVisible(Screen::BaseAdd));
            return;
        case Operation::SampleRead:
        case Operation::SampleReadAgain:
        case Operation::DeleteWhileAsked:
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            QVERIFY(screens().isVisible(Screen::Choice));
            if (operation == Operation::SampleReadAgain) {
                click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
                QVERIFY(sampleList()->isVisible());
                click(screens(), Screen::Choice, QStringLiteral("CmdClear"));  // the list closed again
            }
            return;
        case Operation::RecipeSave:
        case Operation::SaveWhileAsked: {
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            CHECKED(GuiTest::clickEntry(
                control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan")),
                QStringLiteral("Cite0903")));
            QTest::mouseClick(control<QWidget>(screens(), Screen::Choice, QStringLiteral("lblChoice1")),
                              Qt::LeftButton);
            click(screens(), Screen::Choice, QStringLiteral("cmdtoRecepi"));
            QVERIFY(screens().isVisible(Screen::Recipe));
            QInputMethodEvent event;
            event.setCommitString(QStringLiteral("秋の試作"));
            QCoreApplication::sendEvent(
                control<QLineEdit>(screens(), Screen::Recipe, QStringLiteral("txtReceName")), &event);
            return;
        }
    }
}

void tst_UnreachableDisk::bringFault(Fault fault) {
    using Storage::FileSystem::Step;
    switch (fault) {
        case Fault::Pulled:
            CHECKED(stick_->pull());
            return;
        case Fault::Unmounted:
            CHECKED(stick_->pull());
            CHECKED(stick_->unmount());
            return;
        case Fault::NoAccess:
            // As the system answers a folder without the right to look inside: every
            // look at and opening of what is in it.
            for (Step step : {Step::Look, Step::Open}) {
                objects().disk().injectFailure(step, EACCES, QStringLiteral("VBdata"), 0,
                                               Storage::Disk::kEveryCall);
            }
            return;
        case Fault::ReadFails:
            objects().disk().injectFailure(Step::Read, EIO, QStringLiteral("VBdata"), 0,
                                           Storage::Disk::kEveryCall);
            return;
    }
}

void tst_UnreachableDisk::act(Operation operation, Fault fault, bool faultMeanwhile) {
    const auto duringQuestion = [this, fault] { bringFault(fault); };
    switch (operation) {
        case Operation::Start:
            boxes().answer(Desktop::Answer::Ok);
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            return;
        case Operation::Register:
            boxes().answer(Desktop::Answer::Ok);
            click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
            return;
        case Operation::SaveAndEnd:
            boxes().answer(Desktop::Answer::Yes).answer(Desktop::Answer::Ok);
            click(screens(), Screen::BaseAdd, QStringLiteral("cmdExit"));
            return;
        case Operation::SampleRead:
        case Operation::SampleReadAgain:
            boxes().answer(Desktop::Answer::Ok);
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
            return;
        case Operation::DeleteWhileAsked:
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_1"));
            boxes()
                .answer(Desktop::Answer::Ok, faultMeanwhile ? duringQuestion : std::function<void()>{})
                .answer(Desktop::Answer::Ok);
            CHECKED(GuiTest::clickEntry(sampleList(), QStringLiteral("夏の試作")));
            GuiTest::settle();
            return;
        case Operation::RecipeSave:
            boxes().answer(Desktop::Answer::Ok);
            click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
            return;
        case Operation::SaveWhileAsked:
            boxes()
                .answer(Desktop::Answer::Ok, faultMeanwhile ? duringQuestion : std::function<void()>{})
                .answer(Desktop::Answer::Ok);
            click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
            return;
    }
}

void tst_UnreachableDisk::verifyDoneAsUsual(Operation operation) {
    boxes().clear();
    switch (operation) {
        case Operation::Start:
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            QVERIFY(screens().isVisible(Screen::Choice));
            break;
        case Operation::Register:
            click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
            QVERIFY(screens().isVisible(Screen::BaseAdd));
            break;
        case Operation::SaveAndEnd:
            boxes().answer(Desktop::Answer::Yes);
            click(screens(), Screen::BaseAdd, QStringLiteral("cmdExit"));
            QCOMPARE(ending().count(), 1);
            break;
        case Operation::SampleRead:
        case Operation::SampleReadAgain:
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
            QVERIFY(sampleList()->isVisible());
            QCOMPARE(GuiTest::entries(sampleList()).size(), 2);
            break;
        case Operation::DeleteWhileAsked:
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_1"));
            boxes().answer(Desktop::Answer::Ok);
            CHECKED(GuiTest::clickEntry(sampleList(), QStringLiteral("夏の試作")));
            GuiTest::settle();
            QCOMPARE(contentOf(folder_ + QStringLiteral("/VBdata/試作処方.txt")),
                     kSamples.left(kSamples.indexOf("\r\n") + 2));
            break;
        case Operation::RecipeSave:
        case Operation::SaveWhileAsked:
            boxes().answer(Desktop::Answer::Ok);
            click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
            QCOMPARE(contentOf(folder_ + QStringLiteral("/VBdata/試作処方.txt")),
                     kSamples + TestProgram::sjisLines(
                                    {QStringLiteral("\"秋の試作\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"")}));
            break;
    }
}

QTEST_MAIN(tst_UnreachableDisk)
#include "tst_unreachable_disk.moc"
