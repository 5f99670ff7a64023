// Every hand-over between the four screens: which screens are loaded and visible
// afterwards, which messages came up, whether the program ended and whether the
// blend was emptied.
#include "BaseCatalogue.h"
#include "DataPath.h"
#include "app/Screens.h"
#include "app/frmCover.h"
#include "blend/Blend.h"
#include "support/BoxScript.h"
#include "support/GuiTest.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace Module1;

namespace {

// Walks through the program by clicking the buttons of its screens and compares what is left with
// the expected outcome. A row spells its steps as text; screenNamed turns the first half of a step
// into a form, and "fill" and "removeCatalogue" change the blend or the file directly. Answers to
// message boxes are queued before the screens start, since a box takes its answer when it comes
// up. The blend lives in shared arrays, so a code written there before a click shows afterwards
// whether that click emptied it.
const QString kMissingBase = QStringLiteral("[VBdata\\ベース情報.txt] がありません！");
const QString kEmptyBlend = QStringLiteral("１つ以上の Base データをセットして下さい！");
const QString kSaveQuestion = QStringLiteral("[VBdata\\ベース情報.txt]を保存して終了しますか？");

// Knows the same four names as describe and the steps of the tables; another name gives null.
Form* screenNamed(const QString& name) {
    if (name == u"cover")
        return Screens::form(Screen::Cover);
    if (name == u"baseadd")
        return Screens::form(Screen::BaseAdd);
    if (name == u"choice")
        return Screens::form(Screen::Choice);
    if (name == u"recipe")
        return Screens::form(Screen::Recipe);
    return nullptr;
}

// Takes Screens::isLoaded or Screens::isVisible as the test. The names come out in the order of
// the list below, so a row must expect "cover,choice" and not "choice,cover"; when no screen
// passes, the text is empty.
QString describe(bool (*test)(Screen)) {
    QStringList names;
    const std::pair<Screen, const char*> all[] = {{Screen::Cover, "cover"},
                                                  {Screen::BaseAdd, "baseadd"},
                                                  {Screen::Choice, "choice"},
                                                  {Screen::Recipe, "recipe"}};
    for (const auto& [screen, name] : all) {
        if (test(screen)) {
            names << QLatin1String(name);
        }
    }
    return names.join(u',');
}

}  // namespace

class tst_Navigation : public QObject {
    Q_OBJECT
  private slots:
    void handOver_data();
    void handOver();
    void frameClose_data();
    void frameClose();
    void coverKeepsItsPlace();
    void startAlwaysBeginsEmpty();
};

// Loaded and visible are separate columns because a screen can be loaded while hidden, as the
// cover is behind the others. blendKept tells whether the marker in slot 2 must survive the steps.
void tst_Navigation::handOver_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QStringList>("steps");  // "screen:button", or "fill" / "removeCatalogue"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("ends");
    QTest::addColumn<bool>("blendKept");

    const QList<int> none;
    const QList<int> ok{Host::vbOK};
    // Start empties the blend, so blendKept is false here and in the other rows that pass through
    // a successful Start.
    QTest::newRow("cover Start") << true << QStringList{"cover:cmdStart"} << none << "cover,choice"
                                 << "choice" << QStringList{} << 0 << false;
    // Without the catalogue Start stops at its message: the cover stays, and the blend is not
    // touched.
    QTest::newRow("cover Start without catalogue") << false << QStringList{"cover:cmdStart"} << ok << "cover"
                                                   << "cover" << QStringList{kMissingBase} << 0 << true;
    QTest::newRow("cover Base Register") << true << QStringList{"cover:cmdToroku"} << none << "cover,baseadd"
                                         << "baseadd" << QStringList{} << 0 << true;
    // The one row that leaves no screen loaded, hence the two empty texts.
    QTest::newRow("cover End") << true << QStringList{"cover:cmdExit"} << none << ""
                               << "" << QStringList{} << 1 << true;
    QTest::newRow("register Back to Menu")
        << true << QStringList{"cover:cmdToroku", "baseadd:cmdModori"} << none << "cover"
        << "cover" << QStringList{} << 0 << true;
    // "No" ends the program without writing the catalogue. The ending is only counted, so the
    // register screen is still there to be found.
    QTest::newRow("register Save and End, No") << true << QStringList{"cover:cmdToroku", "baseadd:cmdExit"}
                                               << QList<int>{Host::vbNo} << "cover,baseadd"
                                               << "baseadd" << QStringList{kSaveQuestion} << 1 << true;
    // "Cancel" takes back the whole exit: no ending, and the screen stays.
    QTest::newRow("register Save and End, Cancel")
        << true << QStringList{"cover:cmdToroku", "baseadd:cmdExit"} << QList<int>{Host::vbCancel}
        << "cover,baseadd"
        << "baseadd" << QStringList{kSaveQuestion} << 0 << true;
    QTest::newRow("picking Base Register")
        << true << QStringList{"cover:cmdStart", "choice:cmdtoBaseAdd"} << none << "cover,baseadd"
        << "baseadd" << QStringList{} << 0 << false;
    // Start has just emptied the blend and no "fill" follows, so the way to the recipe is refused
    // with a message.
    QTest::newRow("picking to Recipe refused")
        << true << QStringList{"cover:cmdStart", "choice:cmdtoRecepi"} << ok << "cover,choice"
        << "choice" << QStringList{kEmptyBlend} << 0 << false;
    // "fill" has to stand after Start, which would otherwise clear it again.
    QTest::newRow("picking to Recipe")
        << true << QStringList{"cover:cmdStart", "fill", "choice:cmdtoRecepi"} << none << "cover,recipe"
        << "recipe" << QStringList{} << 0 << false;
    QTest::newRow("picking Back to Menu")
        << true << QStringList{"cover:cmdStart", "choice:cmdModori"} << none << "cover"
        << "cover" << QStringList{} << 0 << false;
    QTest::newRow("picking END") << true << QStringList{"cover:cmdStart", "choice:cmdEnd"} << none
                                 << "cover,choice"
                                 << "choice" << QStringList{} << 1 << false;
    QTest::newRow("recipe to Picking")
        << true << QStringList{"cover:cmdStart", "fill", "choice:cmdtoRecepi", "recipe:cmdtoChoice"} << none
        << "cover,choice"
        << "choice" << QStringList{} << 0 << false;
    // The catalogue disappears while the recipe is open. Picking cannot come up without it, so the
    // user lands on the cover with the message, and the recipe screen is gone as well.
    QTest::newRow("recipe to Picking without catalogue")
        << true
        << QStringList{"cover:cmdStart", "fill", "choice:cmdtoRecepi", "removeCatalogue",
                       "recipe:cmdtoChoice"}
        << ok << "cover"
        << "cover" << QStringList{kMissingBase} << 0 << false;
    QTest::newRow("recipe End") << true
                                << QStringList{"cover:cmdStart", "fill", "choice:cmdtoRecepi",
                                               "recipe:cmdEnd"}
                                << none << "cover,recipe"
                                << "recipe" << QStringList{} << 1 << false;
}

void tst_Navigation::handOver() {
    QFETCH(bool, catalogue);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, answers);
    QFETCH(QString, loaded);
    QFETCH(QString, visible);
    QFETCH(QStringList, messages);
    QFETCH(int, ends);
    QFETCH(bool, blendKept);

    GuiTestProgram program;
    BoxScript boxes;
    EndRecorder ending;
    for (int answer : answers) {
        boxes.answer(answer);
    }
    if (catalogue) {
        // The catalogue has to be in place before the first click, because Start looks for it.
        program.writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101", {"a"})}));
    }
    // The raw bytes are kept, so that any rewriting shows later, even one with the same meaning.
    const QByteArray catalogueBefore = program.readBase();
    // A marker in slot 2 shows afterwards whether the blend was emptied (CmdClear_Click ran).
    ChoiceCode[2] = QStringLiteral("Mark0000");
    Screens::start();

    for (const QString& step : steps) {
        if (step == u"fill") {
            // Slot 1 is set directly instead of by picking a base on the screen; one filled slot
            // is enough to be let through to the recipe.
            ChoiceCode[1] = QStringLiteral("Rose0101");
            ChoiceColor[1] = 1;
        } else if (step == u"removeCatalogue") {
            QVERIFY(QFile::remove(program.basePath()));
        } else {
            // "cover:cmdStart" splits into the screen "cover" and the button "cmdStart".
            const QStringList parts = step.split(u':');
            GuiTest::click(screenNamed(parts[0]), parts[1]);
            // The next step looks up its screen anew, so the hand-over must have run its course
            // before that.
            GuiTest::settle();
        }
    }

    QCOMPARE(describe(&Screens::isLoaded), loaded);
    QCOMPARE(describe(&Screens::isVisible), visible);
    QCOMPARE(boxes.texts(), messages);
    // Apart from the save question, which has buttons and a title of its own, the boxes here must
    // be plain notes with a single OK under the program's name.
    for (const auto& box : boxes.boxes()) {
        if (box.text != kSaveQuestion) {
            QCOMPARE(box.style, Host::vbOKOnly);
            QCOMPARE(box.title, QStringLiteral("Blend Composer"));
        }
    }
    // An answer left over means that an expected box never came up.
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(ending.count(), ends);
    // Left out where a step deleted the file, since there is nothing to compare.
    if (catalogue && !steps.contains(u"removeCatalogue")) {
        QCOMPARE(program.readBase(), catalogueBefore);  // no hand-over writes the catalogue
    }
    // An emptied slot holds an empty text, so the marker is either whole or gone.
    QCOMPARE(ChoiceCode[2], blendKept ? QStringLiteral("Mark0000") : QString());
    if (steps.contains(u"fill")) {
        QCOMPARE(ChoiceCode[1], QStringLiteral("Rose0101"));  // the recipe screen and back keep the blend
    }
}

// Closing by the frame must act like the screen's own way out: it ends the program from the cover,
// picking and recipe, and asks first on the register screen.
void tst_Navigation::frameClose_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("ends");
    QTest::addColumn<bool>("stillVisible");

    // Here false means that visibility is not checked, not that the window must be hidden.
    QTest::newRow("cover") << QStringList{} << "cover" << QList<int>{} << 1 << false;
    QTest::newRow("picking") << QStringList{"cover:cmdStart"} << "choice" << QList<int>{} << 1 << true;
    QTest::newRow("recipe") << QStringList{"cover:cmdStart", "fill", "choice:cmdtoRecepi"} << "recipe"
                            << QList<int>{} << 1 << true;
    // Cancel must also stop the closing of the window itself, so there is no ending and the screen
    // stays in view.
    QTest::newRow("register, Cancel")
        << QStringList{"cover:cmdToroku"} << "baseadd" << QList<int>{Host::vbCancel} << 0 << true;
    QTest::newRow("register, No") << QStringList{"cover:cmdToroku"} << "baseadd" << QList<int>{Host::vbNo}
                                  << 1 << true;
}

void tst_Navigation::frameClose() {
    QFETCH(QStringList, steps);
    QFETCH(QString, closed);
    QFETCH(QList<int>, answers);
    QFETCH(int, ends);
    QFETCH(bool, stillVisible);

    GuiTestProgram program;
    BoxScript boxes;
    EndRecorder ending;
    for (int answer : answers) {
        boxes.answer(answer);
    }
    program.writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    Screens::start();
    for (const QString& step : steps) {
        if (step == u"fill") {
            // The code alone is enough for the recipe to open; the colour is not needed to get
            // there.
            ChoiceCode[1] = QStringLiteral("Rose0101");
        } else {
            const QStringList parts = step.split(u':');
            GuiTest::click(screenNamed(parts[0]), parts[1]);
            GuiTest::settle();
        }
    }
    QWidget* window = screenNamed(closed);
    QVERIFY(window);
    // close sends the same close event as the window's frame does, so the form's own handling of
    // it runs.
    window->close();
    GuiTest::settle();
    QCOMPARE(ending.count(), ends);
    QCOMPARE(boxes.pending(), 0);
    if (stillVisible) {
        // The form is looked up again rather than through the earlier pointer, which would dangle
        // if closing had deleted it.
        QVERIFY(screenNamed(closed) && screenNamed(closed)->isVisible());
    }
}

// The cover is one window for the whole run and comes back where the user left it, whereas the
// register screen is made anew and centred.
void tst_Navigation::coverKeepsItsPlace() {
    GuiTestProgram program;
    BoxScript boxes;
    program.writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    Screens::start();
    frmCover* cover = Screens::cover();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred as the window is placed before its frame is known: within a frame's width.
    auto centred = [&available](const QWidget* window) {
        // The distance is the sideways and the downward offset added up: 3 and 4 make 7 and pass,
        // 5 and 4 make 9 and fail.
        return (window->geometry().center() - available.center()).manhattanLength() <= 8;
    };
    QVERIFY(centred(cover));
    cover->move(40, 30);
    // Read back instead of taking 40, 30 for granted, as the platform may place the window a
    // little differently.
    const QPoint moved = cover->pos();

    GuiTest::click(cover, "cmdStart");
    GuiTest::settle();
    GuiTest::click(Screens::form(Screen::Choice), "cmdModori");
    GuiTest::settle();
    // The same pointer shows that the cover was kept and not built again.
    QCOMPARE(Screens::cover(), cover);
    QCOMPARE(cover->pos(), moved);

    // The register screen is new on every entry and comes up centred each time.
    for (int visit = 0; visit < 2; ++visit) {
        GuiTest::click(cover, "cmdToroku");
        GuiTest::settle();
        QVERIFY(Screens::isLoaded(Screen::BaseAdd));
        QVERIFY(centred(Screens::form(Screen::BaseAdd)));
        // Moved off centre on purpose: if the place were remembered, the second visit would not
        // come up centred.
        Screens::form(Screen::BaseAdd)->move(10, 10);
        GuiTest::click(Screens::form(Screen::BaseAdd), "cmdModori");
        GuiTest::settle();
    }
}

// Start must clear the blend however the user got back to the cover, while going back must not
// clear it.
void tst_Navigation::startAlwaysBeginsEmpty() {
    GuiTestProgram program;
    BoxScript boxes;
    program.writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    Screens::start();
    // The two ways from picking to the cover: directly, and through the register screen.
    const QStringList ways[] = {{"choice:cmdModori"}, {"choice:cmdtoBaseAdd", "baseadd:cmdModori"}};
    for (const QStringList& way : ways) {
        // Filled while the cover is showing, so the check after the click proves that Start itself
        // emptied the slot.
        ChoiceCode[3] = QStringLiteral("Rose0101");
        GuiTest::click(Screens::cover(), "cmdStart");
        GuiTest::settle();
        QVERIFY(Screens::isVisible(Screen::Choice));
        QCOMPARE(ChoiceCode[3], QString());
        // Filled a second time because Start has just emptied it; now the way back is under test.
        ChoiceCode[3] = QStringLiteral("Rose0101");
        for (const QString& step : way) {
            const QStringList parts = step.split(u':');
            GuiTest::click(screenNamed(parts[0]), parts[1]);
            GuiTest::settle();
        }
        QCOMPARE(ChoiceCode[3], QStringLiteral("Rose0101"));  // leaving keeps the blend
        QVERIFY(Screens::isVisible(Screen::Cover));
    }
}

// Supplies main with the application object the screens need, and runs the private slots as tests.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
