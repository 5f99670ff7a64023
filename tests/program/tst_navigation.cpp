// Every hand-over between the four screens: which screens are loaded and visible
// afterwards, which messages came up, whether the program ended and whether the
// blend was emptied.
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "screens/cover/frmCover.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScreenStep.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <utility>

using namespace Module1;

namespace {

// Rose0101 put into slot 1 as if picked; the catalogue deleted behind the program's back.
enum class Action { Fill, RemoveCatalogue };
using Step = ScreenStep<Action>;
using Steps = QList<Step>;

}  // namespace

// Makes the type known to QVariant, through which the test tables pass their columns. A QList of a
// declared type is a metatype by itself, so Steps needs no line of its own. The macro specialises
// a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Screen)

class tst_Navigation : public GuiFixture {
    Q_OBJECT
    // A click lets what it set going run before the next step.
    void run(const Steps& steps, const TestProgram& program);
    // Takes Screens::isLoaded or Screens::isVisible, so that one function writes out both states.
    QString describe(bool (Screens::*test)(Screen) const);

  private slots:
    // Qt Test calls the slot ending in _data first and then runs its namesake once for each row;
    // the two names have to stay in step.
    void handOver_data();
    void handOver();
    void frameClose_data();
    void frameClose();
    void coverKeepsItsPlace();
    void startAlwaysBeginsEmpty();
};

// Plays the steps in order against the running screens. A failing QVERIFY in here returns from
// run() alone, so callers wrap the call in CHECKED instead of calling it bare.
void tst_Navigation::run(const Steps& steps, const TestProgram& program) {
    for (const Step& step : steps) {
        // A step without an action is a click on the control called step.text on step.screen.
        if (!step.action) {
            click(screens(), step.screen, step.text);
            continue;
        }
        switch (*step.action) {
            case Action::Fill:
                // Writes straight into the blend, past the lists of the picking screen, so it
                // works whichever screen is up. It has to come after cmdStart in a row, because
                // Start empties the blend.
                objects().blend.slot(1).code = QStringLiteral("Rose0101");
                objects().blend.slot(1).colour = 1;
                break;
            case Action::RemoveCatalogue:
                // QFile::remove returns false when there is no file, so a row with this action
                // needs its catalogue column true.
                QVERIFY(QFile::remove(program.basePath()));
                break;
        }
    }
}

// Names the screens for which the test holds, joined by commas in the order of the array below and
// not in the order they were opened. The tables have to follow it: "cover,choice" can match,
// "choice,cover" never does.
QString tst_Navigation::describe(bool (Screens::*test)(Screen) const) {
    QStringList names;
    const std::pair<Screen, const char*> all[] = {{Screen::Cover, "cover"},
                                                  {Screen::BaseAdd, "baseadd"},
                                                  {Screen::Choice, "choice"},
                                                  {Screen::Recipe, "recipe"}};
    for (const auto& [screen, name] : all) {
        if ((screens().*test)(screen)) {
            names << QLatin1String(name);
        }
    }
    // With no screen to name this gives an empty string, which is what the "cover End" row
    // expects.
    return names.join(u',');
}

// Each row gives its values in the order and type of the columns. In the rows that get past Start,
// blendKept is false because Start itself wipes the marker from slot 2; what later hand-overs do
// to the blend shows in slot 1, for rows with Action::Fill.
void tst_Navigation::handOver_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QStringList>("messages");
    // How many times the end of the program was reported, not a yes or no: a second report would
    // fail the row.
    QTest::addColumn<int>("ends");
    QTest::addColumn<bool>("blendKept");

    const Answers none;
    const Answers ok{Desktop::Answer::Ok};
    QTest::newRow("cover Start") << true << Steps{{Screen::Cover, "cmdStart"}} << none << "cover,choice"
                                 << "choice" << QStringList{} << 0 << false;
    // Start is refused here before it touches the blend, so the marker is still there although the
    // same button empties it in the row above.
    QTest::newRow("cover Start without catalogue")
        << false << Steps{{Screen::Cover, "cmdStart"}} << ok << "cover"
        << "cover" << QStringList{BoxTexts::kMissingBase} << 0 << true;
    QTest::newRow("cover Base Register")
        << true << Steps{{Screen::Cover, "cmdToroku"}} << none << "cover,baseadd"
        << "baseadd" << QStringList{} << 0 << true;
    QTest::newRow("cover End") << true << Steps{{Screen::Cover, "cmdExit"}} << none << ""
                               << "" << QStringList{} << 1 << true;
    QTest::newRow("register Back to Menu")
        << true << Steps{{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdModori"}} << none << "cover"
        << "cover" << QStringList{} << 0 << true;
    // The end is counted while both screens are still loaded and the register stays visible;
    // Cancel in the next row differs only in the count, 0 instead of 1.
    QTest::newRow("register Save and End, No")
        << true << Steps{{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdExit"}}
        << Answers{Desktop::Answer::No} << "cover,baseadd"
        << "baseadd" << QStringList{BoxTexts::kSaveCatalogueQuestion} << 1 << true;
    QTest::newRow("register Save and End, Cancel")
        << true << Steps{{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdExit"}}
        << Answers{Desktop::Answer::Cancel} << "cover,baseadd"
        << "baseadd" << QStringList{BoxTexts::kSaveCatalogueQuestion} << 0 << true;
    QTest::newRow("picking Base Register")
        << true << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdtoBaseAdd"}} << none
        << "cover,baseadd"
        << "baseadd" << QStringList{} << 0 << false;
    // Start has just emptied the blend, marker included, so the recipe screen has nothing to show
    // and the move is refused with a message.
    QTest::newRow("picking to Recipe refused")
        << true << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdtoRecepi"}} << ok << "cover,choice"
        << "choice" << QStringList{BoxTexts::kEmptyBlend} << 0 << false;
    QTest::newRow("picking to Recipe")
        << true << Steps{{Screen::Cover, "cmdStart"}, Action::Fill, {Screen::Choice, "cmdtoRecepi"}} << none
        << "cover,recipe"
        << "recipe" << QStringList{} << 0 << false;
    QTest::newRow("picking Back to Menu")
        << true << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdModori"}} << none << "cover"
        << "cover" << QStringList{} << 0 << false;
    QTest::newRow("picking END") << true << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdEnd"}}
                                 << none << "cover,choice"
                                 << "choice" << QStringList{} << 1 << false;
    QTest::newRow("recipe to Picking") << true
                                       << Steps{{Screen::Cover, "cmdStart"},
                                                Action::Fill,
                                                {Screen::Choice, "cmdtoRecepi"},
                                                {Screen::Recipe, "cmdtoChoice"}}
                                       << none << "cover,choice"
                                       << "choice" << QStringList{} << 0 << false;
    // The catalogue goes only after picking has opened once, so the last click alone meets its
    // absence. The recipe screen is left all the same, and the user lands on the cover instead of
    // on picking.
    QTest::newRow("recipe to Picking without catalogue")
        << true
        << Steps{{Screen::Cover, "cmdStart"},
                 Action::Fill,
                 {Screen::Choice, "cmdtoRecepi"},
                 Action::RemoveCatalogue,
                 {Screen::Recipe, "cmdtoChoice"}}
        << ok << "cover"
        << "cover" << QStringList{BoxTexts::kMissingBase} << 0 << false;
    QTest::newRow("recipe End") << true
                                << Steps{{Screen::Cover, "cmdStart"},
                                         Action::Fill,
                                         {Screen::Choice, "cmdtoRecepi"},
                                         {Screen::Recipe, "cmdEnd"}}
                                << none << "cover,recipe"
                                << "recipe" << QStringList{} << 1 << false;
}

void tst_Navigation::handOver() {
    QFETCH(bool, catalogue);
    QFETCH(Steps, steps);
    QFETCH(Answers, answers);
    QFETCH(QString, loaded);
    QFETCH(QString, visible);
    QFETCH(QStringList, messages);
    QFETCH(int, ends);
    QFETCH(bool, blendKept);

    // Answers are queued before anything runs, because the boxes come up in the middle of the
    // clicks below.
    for (Desktop::Answer answer : answers) {
        boxes().answer(answer);
    }
    if (catalogue) {
        program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101", {"a"})}));
    }
    // Compared again at the end, but only in rows that write a catalogue and do not remove it.
    const QByteArray catalogueBefore = program().readBase();
    // A marker in slot 2 shows afterwards whether the blend was emptied (CmdClear_Click ran).
    objects().blend.slot(2).code = QStringLiteral("Mark0000");
    // Catalogue and marker are in place by now, so a start that emptied the blend would show up in
    // the rows expecting it kept.
    screens().start();

    // Stops this row when a step failed, instead of comparing screens that were never reached.
    CHECKED(run(steps, program()));

    QCOMPARE(describe(&Screens::isLoaded), loaded);
    QCOMPARE(describe(&Screens::isVisible), visible);
    // Compares the whole list, so an extra, missing or misplaced message fails the row.
    QCOMPARE(boxes().texts(), messages);
    for (const auto& box : boxes().boxes()) {
        // The save question is left out of both checks; every other box must have the default
        // style and the program's title.
        if (box.text != BoxTexts::kSaveCatalogueQuestion) {
            QCOMPARE(box.style, (Desktop::BoxStyle{}));
            QCOMPARE(box.title, QStringLiteral("Blend Composer"));
        }
    }
    // An answer left over means that a box the row counted on never asked for it.
    QCOMPARE(boxes().pending(), 0);
    QCOMPARE(ending().count(), ends);
    if (catalogue && !contains(steps, Action::RemoveCatalogue)) {
        QCOMPARE(program().readBase(), catalogueBefore);  // no hand-over writes the catalogue
    }
    // An emptied slot is compared with a null QString, which Qt treats as equal to an empty one.
    QCOMPARE(objects().blend.ChoiceCode(2), blendKept ? QStringLiteral("Mark0000") : QString());
    if (contains(steps, Action::Fill)) {
        QCOMPARE(objects().blend.ChoiceCode(1),
                 QStringLiteral("Rose0101"));  // the recipe screen and back keep the blend
    }
}

void tst_Navigation::frameClose_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Screen>("closed");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("ends");
    // False only leaves out the check at the end of frameClose(); it does not demand that the
    // window is gone.
    QTest::addColumn<bool>("stillVisible");

    // No steps: the cover is closed straight after the start.
    QTest::newRow("cover") << Steps{} << Screen::Cover << Answers{} << 1 << false;
    QTest::newRow("picking") << Steps{{Screen::Cover, "cmdStart"}} << Screen::Choice << Answers{} << 1
                             << true;
    QTest::newRow("recipe") << Steps{{Screen::Cover, "cmdStart"},
                                     Action::Fill,
                                     {Screen::Choice, "cmdtoRecepi"}}
                            << Screen::Recipe << Answers{} << 1 << true;
    // Cancel calls the closing off: no end is counted and the register stays up.
    QTest::newRow("register, Cancel") << Steps{{Screen::Cover, "cmdToroku"}} << Screen::BaseAdd
                                      << Answers{Desktop::Answer::Cancel} << 0 << true;
    QTest::newRow("register, No") << Steps{{Screen::Cover, "cmdToroku"}} << Screen::BaseAdd
                                  << Answers{Desktop::Answer::No} << 1 << true;
}

void tst_Navigation::frameClose() {
    QFETCH(Steps, steps);
    QFETCH(Screen, closed);
    QFETCH(Answers, answers);
    QFETCH(int, ends);
    QFETCH(bool, stillVisible);

    for (Desktop::Answer answer : answers) {
        boxes().answer(answer);
    }
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    screens().start();
    CHECKED(run(steps, program()));
    QWidget* window = screens().form(closed);
    // Ends the test here if the steps did not load the screen, before close() would be called on a
    // null pointer.
    QVERIFY(window);
    window->close();
    GuiTest::settle();
    QCOMPARE(ending().count(), ends);
    QCOMPARE(boxes().pending(), 0);
    if (stillVisible) {
        // Asks for the form again rather than using the pointer from before close(), which could
        // be stale if closing had deleted the window.
        QVERIFY(screens().form(closed) && screens().form(closed)->isVisible());
    }
}

void tst_Navigation::coverKeepsItsPlace() {
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    screens().start();
    frmCover* cover = screens().cover();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred as the window is placed before its frame is known: within a frame's width.
    auto centred = [&available](const QWidget* window) {
        // Manhattan length adds the sideways and the up-and-down distance: 3 and 5 pixels off make
        // 8 and pass, 5 and 4 make 9 and fail.
        return (window->geometry().center() - available.center()).manhattanLength() <= 8;
    };
    QVERIFY(centred(cover));
    cover->move(40, 30);
    // Read back instead of assuming 40, 30, since the window system may have the last word on
    // where a window goes.
    const QPoint moved = cover->pos();

    click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
    click(screens(), Screen::Choice, QStringLiteral("cmdModori"));
    // The same object has to come back: the cover is hidden during picking, not built anew, and
    // that is how it keeps its place.
    QCOMPARE(screens().cover(), cover);
    QCOMPARE(cover->pos(), moved);

    // The register screen is new on every entry and comes up centred each time.
    for (int visit = 0; visit < 2; ++visit) {
        click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
        QVERIFY(screens().isLoaded(Screen::BaseAdd));
        QVERIFY(centred(screens().form(Screen::BaseAdd)));
        // Pushed off centre on purpose, so that the second visit would fail the check above if the
        // window or its place were kept.
        screens().form(Screen::BaseAdd)->move(10, 10);
        click(screens(), Screen::BaseAdd, QStringLiteral("cmdModori"));
    }
}

// Goes through Start twice, leaving picking by a different way each time. Slot 3 is filled on both
// sides of the click: what was there before Start must vanish, what is put in afterwards must
// outlast the way back to the cover.
void tst_Navigation::startAlwaysBeginsEmpty() {
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    screens().start();
    const Steps ways[] = {Steps{{Screen::Choice, "cmdModori"}},
                          Steps{{Screen::Choice, "cmdtoBaseAdd"}, {Screen::BaseAdd, "cmdModori"}}};
    for (const Steps& way : ways) {
        objects().blend.slot(3).code = QStringLiteral("Rose0101");
        click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
        QVERIFY(screens().isVisible(Screen::Choice));
        QCOMPARE(objects().blend.ChoiceCode(3), QString());
        objects().blend.slot(3).code = QStringLiteral("Rose0101");
        CHECKED(run(way, program()));
        QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Rose0101"));  // leaving keeps the blend
        // The next round begins with a click on the cover, so each way has to end there.
        QVERIFY(screens().isVisible(Screen::Cover));
    }
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
