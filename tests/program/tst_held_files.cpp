// Another Windows program holding a data file, a process of its own (file_holder).
// A sync client, a virus scanner or an indexer holds a file that just changed for a
// moment: each save, delete and reading waits that out and goes through as without
// it, with no box. A spreadsheet keeps the file it shows open: each write says so,
// writes nothing, and goes through once the spreadsheet lets go. A program that
// keeps the catalogue to itself keeps the screens that read it closed, saying so.
#include "app/Form.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "screens/Screens.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HeldOpen.h"
#include "tests/support/ScreenStep.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <optional>

namespace {

enum class Action { SaveAndEnd, SaveRecipe, DeleteSample, Start, Register };
enum class Held { Catalogue, Samples };

const QString kDeleteBloom = QStringLiteral("bloom をデータから削除しますか？");
// What every box about a held file says after its first sentence, before the system's own words.
const QString kHeld = QStringLiteral(
    "ほかのプログラム（表計算ソフト、同期やバックアップのソフトなど）がこのファイルを開いています。\n"
    "何も書き込んでいません。%1\n"
    "そのプログラムでファイルを閉じるか、少し待ってから、もう一度やり直してください。\n"
    "詳細: *");
const QString kCatalogueHeld = QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。") +
                               kHeld.arg(QStringLiteral("元のファイルはそのまま残っています。"));
const QString kAppendHeld = QStringLiteral("[VBdata\\試作処方.txt] に保存できません。") +
                            kHeld.arg(QStringLiteral("ファイルは元のままです。"));
const QString kRewriteHeld = QStringLiteral("[VBdata\\試作処方.txt] を書き換えられません。") +
                             kHeld.arg(QStringLiteral("元のファイルはそのまま残っています。"));
const QString kReadHeld = QStringLiteral(
    "[VBdata\\ベース情報.txt] にアクセスできません。"
    "ほかのプログラム（表計算ソフト、同期やバックアップのソフトなど）がこのファイルを開いています。\n"
    "何も書き込んでいません。\n"
    "そのプログラムでファイルを閉じるか、少し待ってから、もう一度やり直してください。\n"
    "詳細: *");

const QString kRose = TestProgram::sampleLine(QStringLiteral("Rose"), {QStringLiteral("Rose0101")});
const QString kBloom = TestProgram::sampleLine(QStringLiteral("bloom"), {QStringLiteral("Cite0903")});
const QString kDay = TestProgram::sampleLine(QStringLiteral("Day"), {QStringLiteral("Rose0101")});

const QByteArray kCatalogue =
    TestProgram::sjisLines({TestProgram::baseLine(QStringLiteral("Rose0101"), {QStringLiteral("r1")}),
                            TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("c1")})});
const QByteArray kOurCatalogue =
    TestProgram::sjisLines({TestProgram::baseLine(QStringLiteral("Rose0101"), {QStringLiteral("ours")}),
                            TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("c1")})});
const QByteArray kSamples = TestProgram::sjisLines({kRose, kBloom});

// The write's question and its answer.
QString question(Action action) {
    return action == Action::SaveAndEnd   ? BoxTexts::kSaveCatalogueQuestion
           : action == Action::SaveRecipe ? BoxTexts::kSaveSampleQuestion
                                          : kDeleteBloom;
}
Desktop::Answer yes(Action action) {
    return action == Action::SaveAndEnd ? Desktop::Answer::Yes : Desktop::Answer::Ok;
}

// Records the busy sign the file layer gives while it waits, for the test's length.
class BusySigns {
  public:
    explicit BusySigns(Storage::Disk& disk)
        : disk_(disk), previous_(disk.setWaitIndicator([this](bool waiting) { signs_ << waiting; })) {}
    ~BusySigns() { disk_.setWaitIndicator(std::move(previous_)); }
    BusySigns(const BusySigns&) = delete;
    BusySigns& operator=(const BusySigns&) = delete;
    const QList<bool>& signs() const { return signs_; }

  private:
    Storage::Disk& disk_;
    QList<bool> signs_;
    Storage::Disk::WaitIndicator previous_;
};

}  // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Held)
Q_DECLARE_METATYPE(HeldOpen::Share)
Q_DECLARE_METATYPE(Screen)

class tst_HeldFiles : public GuiFixture {
    Q_OBJECT
    // The screens up to the action: the screen that writes, with the change it
    // writes; for a reading, nothing.
    void prepare(Action action);
    // The action itself, from the screen prepare() left (or a failed write left) the
    // user on; a write's question is answered by the box script queued before.
    void act(Action action);

  private slots:
    void init();
    void moment_data();
    void moment();
    void spreadsheet_data();
    void spreadsheet();
    void readingHeldForLong_data();
    void readingHeldForLong();

  private:
    QString heldPath(Held held) {
        return held == Held::Catalogue ? program().basePath() : program().samplePath();
    }
};

void tst_HeldFiles::prepare(Action action) {
    switch (action) {
        case Action::Start:
        case Action::Register:
            return;
        case Action::SaveAndEnd:
            click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
            control<QLineEdit>(screens(), Screen::BaseAdd, QStringLiteral("txtBaseData_0"))
                ->setText(QStringLiteral("Rose0101"));
            control<QLineEdit>(screens(), Screen::BaseAdd, QStringLiteral("txtBaseData_1"))
                ->setText(QStringLiteral("ours"));
            click(screens(), Screen::BaseAdd, QStringLiteral("cmdAdd"));
            return;
        case Action::SaveRecipe:
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            CHECKED(GuiTest::clickEntry(
                control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan")),
                QStringLiteral("Rose0101")));
            QTest::mouseClick(control<QLabel>(screens(), Screen::Choice, QStringLiteral("lblChoice1")),
                              Qt::LeftButton);
            click(screens(), Screen::Choice, QStringLiteral("cmdtoRecepi"));
            control<QLineEdit>(screens(), Screen::Recipe, QStringLiteral("txtReceName"))
                ->setText(QStringLiteral("Day"));
            return;
        case Action::DeleteSample:
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            return;
    }
}

void tst_HeldFiles::act(Action action) {
    switch (action) {
        case Action::Start:
            click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
            return;
        case Action::Register:
            click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
            return;
        case Action::SaveAndEnd:
            click(screens(), Screen::BaseAdd, QStringLiteral("cmdExit"));
            return;
        case Action::SaveRecipe:
            click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
            return;
        case Action::DeleteSample:
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_1"));
            CHECKED(GuiTest::clickEntry(
                control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList")),
                QStringLiteral("bloom")));
            GuiTest::settle();
            return;
    }
}

void tst_HeldFiles::init() {
    GuiFixture::init();
    program().makeDataFolder();
    CHECKED(TestProgram::writeSettled(program().basePath(), kCatalogue));
    CHECKED(TestProgram::writeSettled(program().samplePath(), kSamples));
}

void tst_HeldFiles::moment_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<Held>("held");
    QTest::addColumn<HeldOpen::Share>("share");

    // A sync client reads with others free to read and write, which still keeps the
    // file from being replaced; a scanner's look shares nothing.
    QTest::newRow("Save and End while a sync client reads the catalogue")
        << Action::SaveAndEnd << Held::Catalogue << HeldOpen::Share::ReadWrite;
    QTest::newRow("Save and End while a scanner looks at the catalogue")
        << Action::SaveAndEnd << Held::Catalogue << HeldOpen::Share::None;
    QTest::newRow("recipe Save while a scanner looks at the sample file")
        << Action::SaveRecipe << Held::Samples << HeldOpen::Share::None;
    QTest::newRow("a sample deleted while a sync client reads the sample file")
        << Action::DeleteSample << Held::Samples << HeldOpen::Share::ReadWrite;
    QTest::newRow("Start while a scanner looks at the catalogue")
        << Action::Start << Held::Catalogue << HeldOpen::Share::None;
    QTest::newRow("Base Register while a scanner looks at the catalogue")
        << Action::Register << Held::Catalogue << HeldOpen::Share::None;
}

// Held for half a second, well within the two seconds the program waits, from
// just before the write (while its question stands) or the reading. The hold's
// half second runs from when the holder holds the file: started any earlier, a
// slow start of the screens could outlast it, and nothing would be met.
void tst_HeldFiles::moment() {
    QFETCH(Action, action);
    QFETCH(Held, held);
    QFETCH(HeldOpen::Share, share);
    constexpr int kMoment = 500;

    const BusySigns busy(objects().disk());
    std::optional<HeldOpen> holder;
    const auto hold = [&] { holder.emplace(heldPath(held), share, kMoment); };
    const bool writes = action != Action::Start && action != Action::Register;
    if (writes) {
        boxes().answer(yes(action), hold);
    }
    screens().start();
    CHECKED(prepare(action));
    if (!writes) {
        hold();
    }
    CHECKED(act(action));
    QVERIFY(holder);
    QVERIFY2(holder->isHeld(), qPrintable(holder->whyNot()));

    QCOMPARE(boxes().texts(), writes ? QStringList{question(action)} : QStringList{});
    QCOMPARE(busy.signs(), (QList<bool>{true, false}));  // the hold was met, and waited out
    QVERIFY(holder->release());
    switch (action) {
        case Action::SaveAndEnd:
            QCOMPARE(program().readBase(), kOurCatalogue);
            QCOMPARE(ending().count(), 1);
            break;
        case Action::SaveRecipe:
            QCOMPARE(program().readSamples(), TestProgram::sjisLines({kRose, kBloom, kDay}));
            QVERIFY(screens().isVisible(Screen::Recipe));
            break;
        case Action::DeleteSample:
            QCOMPARE(program().readSamples(), TestProgram::sjisLines({kRose}));
            QVERIFY(screens().isVisible(Screen::Choice));
            break;
        case Action::Start:
            QVERIFY(screens().isVisible(Screen::Choice));
            QCOMPARE(
                GuiTest::entries(control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan"))),
                (QStringList{"Cite0903", "Rose0101"}));
            break;
        case Action::Register:
            QVERIFY(screens().isVisible(Screen::BaseAdd));
            QCOMPARE(
                GuiTest::entries(control<QListView>(screens(), Screen::BaseAdd, QStringLiteral("lstIchilan")))
                    .size(),
                2);
            break;
    }
    if (action != Action::SaveAndEnd) {
        QCOMPARE(program().readBase(), kCatalogue);
        QCOMPARE(ending().count(), 0);
    }
}

void tst_HeldFiles::spreadsheet_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<Held>("held");
    QTest::addColumn<QString>("message");

    QTest::newRow("Save and End") << Action::SaveAndEnd << Held::Catalogue << kCatalogueHeld;
    QTest::newRow("recipe Save") << Action::SaveRecipe << Held::Samples << kAppendHeld;
    QTest::newRow("a sample deleted") << Action::DeleteSample << Held::Samples << kRewriteHeld;
}

// Open in a spreadsheet from before the screen opened until the user closes it there.
void tst_HeldFiles::spreadsheet() {
    QFETCH(Action, action);
    QFETCH(Held, held);
    QFETCH(QString, message);

    HeldOpen holder(heldPath(held), HeldOpen::Share::Read);
    QVERIFY2(holder.isHeld(), qPrintable(holder.whyNot()));
    boxes().answer(yes(action)).answer(Desktop::Answer::Ok);
    screens().start();
    CHECKED(prepare(action));
    CHECKED(act(action));

    CHECKED(Checks::compareTexts(boxes().texts(), {question(action), message}));
    QCOMPARE(boxes().last().style, (Desktop::BoxStyle{.icon = Desktop::Icon::Critical}));
    QCOMPARE(program().readBase(), kCatalogue);
    QCOMPARE(program().readSamples(), kSamples);
    QCOMPARE(ending().count(), 0);

    // Closed in the spreadsheet: the same write goes through.
    QVERIFY(holder.release());
    boxes().answer(yes(action));
    CHECKED(act(action));
    QCOMPARE(boxes().count(), 3);
    switch (action) {
        case Action::SaveAndEnd:
            QCOMPARE(program().readBase(), kOurCatalogue);
            QCOMPARE(ending().count(), 1);
            break;
        case Action::SaveRecipe:
            QCOMPARE(program().readSamples(), TestProgram::sjisLines({kRose, kBloom, kDay}));
            break;
        case Action::DeleteSample:
            QCOMPARE(program().readSamples(), TestProgram::sjisLines({kRose}));
            break;
        case Action::Start:
        case Action::Register:
            break;
    }
}

void tst_HeldFiles::readingHeldForLong_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<Screen>("screen");
    QTest::newRow("Start") << Action::Start << Screen::Choice;
    QTest::newRow("Base Register") << Action::Register << Screen::BaseAdd;
}

// A program that keeps the catalogue to itself: the screen says so and stays
// closed, as on any catalogue it cannot read, and opens once the file is let go.
void tst_HeldFiles::readingHeldForLong() {
    QFETCH(Action, action);
    QFETCH(Screen, screen);

    HeldOpen holder(program().basePath(), HeldOpen::Share::None);
    QVERIFY2(holder.isHeld(), qPrintable(holder.whyNot()));
    boxes().answer(Desktop::Answer::Ok);
    screens().start();
    CHECKED(act(action));

    CHECKED(Checks::compareTexts(boxes().texts(), {kReadHeld}));
    QCOMPARE(boxes().last().style, (Desktop::BoxStyle{.icon = Desktop::Icon::Critical}));
    QVERIFY(screens().isVisible(Screen::Cover));
    QVERIFY(!screens().isLoaded(screen));

    QVERIFY(holder.release());
    CHECKED(act(action));
    QCOMPARE(boxes().count(), 1);
    QVERIFY(screens().isVisible(screen));
    QCOMPARE(program().readBase(), kCatalogue);
}

QTEST_MAIN(tst_HeldFiles)
#include "tst_held_files.moc"
