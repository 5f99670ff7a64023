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

// Rose0101 put into slot 1 as if picked; the catalogue deleted behind the program's
// back, or made unreadable (bytes that are no code page 932).
enum class Action { Fill, RemoveCatalogue, BreakCatalogue };
using Step = ScreenStep<Action>;
using Steps = QList<Step>;

// The register screen's box for the catalogue it cannot read; the detail after the cause.
const QString kUnreadableCatalogue = QStringLiteral("[VBdata\\ベース情報.txt] を読み込めません。*");

}  // namespace

// These declarations specialise a Qt template and so must stand at global scope, outside the
// unnamed namespace that holds the step types. With Step declared, a list of steps can be a
// column's type too, as frameClose_data uses it.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Screen)

class tst_Navigation : public GuiFixture {
    Q_OBJECT
    // A click lets what it set going run before the next step.
    void run(const Steps& steps, const TestProgram& program);
    // The question is passed as a pointer to a member of Screens, so one walk over the screens
    // lists either the loaded or the visible ones.
    QString describe(bool (Screens::*test)(Screen) const);

  private slots:
    void handOver_data();
    void handOver();
    void everyTransitionIsDriven();
    void frameClose_data();
    void frameClose();
    void coverKeepsItsPlace();
    void startAlwaysBeginsEmpty();
};

// Plays the steps in order. A step without an action clicks the control its text names on its
// screen; a step with one changes the data behind the screens and clicks nothing. A failing
// QVERIFY leaves only this function, not the test that called it, so the calls are wrapped in
// CHECKED.
void tst_Navigation::run(const Steps& steps, const TestProgram& program) {
    for (const Step& step : steps) {
        if (!step.action) {
            click(screens(), step.screen, step.text);
            continue;
        }
        switch (*step.action) {
            // Writes to the blend directly, past the picking screen. One filled slot is enough to
            // be let through to the recipe; with none, the row "picking to Recipe refused" expects
            // the kEmptyBlend box.
            case Action::Fill:
                objects().blend.slot(1).code = QStringLiteral("Rose0101");
                objects().blend.slot(1).colour = 1;
                break;
            // Only the file goes; the screens already open are not told. The loss shows when a
            // later step enters a screen that needs the catalogue.
            case Action::RemoveCatalogue:
                QVERIFY(QFile::remove(program.basePath()));
                break;
            case Action::BreakCatalogue:
                program.writeBase(TestProgram::fixture(QStringLiteral("catalogue_undecodable.txt")));
                break;
        }
    }
}

// Names come out in the fixed order of the list below, not in the order of loading, joined by
// commas without spaces. Expected texts must be written the same way: "cover,recipe", never
// "recipe,cover". With no screen to name the result is empty, which is what "cover End" expects by
// leaving both fields out.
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
    return names.join(u',');
}

namespace {

// A row of handOver: the steps from the cover and what they come to.
struct HandOver {
    // A plain character pointer because QTest::newRow takes one; the rows give string literals,
    // which outlive the list they are in.
    const char* name;
    // The transition of Screens' table the last step makes ("from/way out"); empty: none is made.
    QString transition;
    // When false, handOver writes no catalogue before the start.
    bool catalogue = true;  // the catalogue file is there
    Steps steps;
    // The answers to the message boxes, in the order the boxes come up. Each must be used, as
    // handOver expects none to be pending at the end.
    Answers answers;
    // In the order and spelling of describe. The cover stays loaded while another screen hides it,
    // so "cover,choice" here goes with "choice" alone in visible.
    QString loaded;  // the screens loaded at the end
    QString visible;
    QStringList messages;
    // How often the end of the program was asked for. The test itself runs on, so a row can expect
    // an end and still list open screens, as "picking END" does.
    int ends = 0;
    // False in the rows where Start gets through to the picking screen, since that empties the
    // blend. A Start refused for want of a catalogue leaves it as it was, so that row keeps the
    // default.
    bool blendKept = true;
};

// Built afresh on each call and used twice: as handOver's data and as the list
// everyTransitionIsDriven holds against the table. The designated initialisers must follow the
// order of the fields in HandOver; a field left out takes its default.
QList<HandOver> handOvers() {
    const Answers ok{Desktop::Answer::Ok};
    const Step start{Screen::Cover, "cmdStart"};
    const Step toRecipe{Screen::Choice, "cmdtoRecepi"};
    return {
        {.name = "cover Start",
         .transition = "Cover/Start",
         .steps = {start},
         .loaded = "cover,choice",
         .visible = "choice",
         .blendKept = false},
        {.name = "cover Start without catalogue",
         .transition = "Cover/Start",
         .catalogue = false,
         .steps = {start},
         .answers = ok,
         .loaded = "cover",
         .visible = "cover",
         .messages = {BoxTexts::kMissingBase}},
        {.name = "cover Base Register",
         .transition = "Cover/Base Register",
         .steps = {{Screen::Cover, "cmdToroku"}},
         .loaded = "cover,baseadd",
         .visible = "baseadd"},
        {.name = "cover End", .transition = "Cover/End", .steps = {{Screen::Cover, "cmdExit"}}, .ends = 1},
        {.name = "register Back to Menu",
         .transition = "BaseAdd/Back to Menu",
         .steps = {{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdModori"}},
         .loaded = "cover",
         .visible = "cover"},
        {.name = "register Save and End, No",
         .transition = "BaseAdd/Save and End",
         .steps = {{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdExit"}},
         .answers = {Desktop::Answer::No},
         .loaded = "cover,baseadd",
         .visible = "baseadd",
         .messages = {BoxTexts::kSaveCatalogueQuestion},
         .ends = 1},
        {.name = "register Save and End, Cancel",
         .steps = {{Screen::Cover, "cmdToroku"}, {Screen::BaseAdd, "cmdExit"}},
         .answers = {Desktop::Answer::Cancel},
         .loaded = "cover,baseadd",
         .visible = "baseadd",
         .messages = {BoxTexts::kSaveCatalogueQuestion}},
        {.name = "picking Base Register",
         .transition = "Choice/Base Register",
         .steps = {start, {Screen::Choice, "cmdtoBaseAdd"}},
         .loaded = "cover,baseadd",
         .visible = "baseadd",
         .blendKept = false},
        {.name = "picking to Recipe refused",
         .steps = {start, toRecipe},
         .answers = ok,
         .loaded = "cover,choice",
         .visible = "choice",
         .messages = {BoxTexts::kEmptyBlend},
         .blendKept = false},
        {.name = "picking to Recipe",
         .transition = "Choice/to Recipe",
         .steps = {start, Action::Fill, toRecipe},
         .loaded = "cover,recipe",
         .visible = "recipe",
         .blendKept = false},
        {.name = "picking Back to Menu",
         .transition = "Choice/Back to Menu",
         .steps = {start, {Screen::Choice, "cmdModori"}},
         .loaded = "cover",
         .visible = "cover",
         .blendKept = false},
        {.name = "picking END",
         .transition = "Choice/END",
         .steps = {start, {Screen::Choice, "cmdEnd"}},
         .loaded = "cover,choice",
         .visible = "choice",
         .ends = 1,
         .blendKept = false},
        {.name = "recipe to Picking",
         .transition = "Recipe/to Picking",
         .steps = {start, Action::Fill, toRecipe, {Screen::Recipe, "cmdtoChoice"}},
         .loaded = "cover,choice",
         .visible = "choice",
         .blendKept = false},
        {.name = "recipe to Picking without catalogue",
         .transition = "Recipe/to Picking",
         .steps = {start, Action::Fill, toRecipe, Action::RemoveCatalogue, {Screen::Recipe, "cmdtoChoice"}},
         .answers = ok,
         .loaded = "cover",
         .visible = "cover",
         .messages = {BoxTexts::kMissingBase},
         .blendKept = false},
        {.name = "register screen without a readable catalogue, from the picking screen",
         .transition = "Choice/Base Register",
         .steps = {start, Action::BreakCatalogue, {Screen::Choice, "cmdtoBaseAdd"}},
         .answers = ok,
         .loaded = "cover",
         .visible = "cover",
         .messages = {kUnreadableCatalogue},
         .blendKept = false},
        {.name = "recipe End",
         .transition = "Recipe/End",
         .steps = {start, Action::Fill, toRecipe, {Screen::Recipe, "cmdEnd"}},
         .loaded = "cover,recipe",
         .visible = "recipe",
         .ends = 1,
         .blendKept = false},
    };
}

}  // namespace

// Needed before the type is used as a column below, and at global scope for the same reason as the
// declarations above.
Q_DECLARE_METATYPE(HandOver)

void tst_Navigation::handOver_data() {
    // The whole row travels in one column, so a field added to HandOver needs no change here.
    QTest::addColumn<HandOver>("row");
    for (const HandOver& row : handOvers()) {
        QTest::newRow(row.name) << row;
    }
}

// Sets up answers, catalogue and marker, starts the screens and plays the row's steps, then
// compares screens, boxes, endings, file and blend with what the row says.
void tst_Navigation::handOver() {
    QFETCH(HandOver, row);

    // Queued before the first click, because a box comes up while a click is still running and the
    // test cannot step in then.
    for (Desktop::Answer answer : row.answers) {
        boxes().answer(answer);
    }
    if (row.catalogue) {
        program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101", {"a"})}));
    }
    // Read before the start, so that a write made while starting would show as well.
    const QByteArray catalogueBefore = program().readBase();
    // A marker in slot 2 shows afterwards whether the blend was emptied (CmdClear_Click ran).
    objects().blend.slot(2).code = QStringLiteral("Mark0000");
    screens().start();

    CHECKED(run(row.steps, program()));

    QCOMPARE(describe(&Screens::isLoaded), row.loaded);
    QCOMPARE(describe(&Screens::isVisible), row.visible);
    CHECKED(Checks::compareTexts(boxes().texts(), row.messages));
    // The texts have been compared already; this looks at icon and title. The question about
    // saving is left out of both checks. The star closing kUnreadableCatalogue stands for the
    // detail and is not in the real text, so it is chopped off before the beginnings are compared.
    for (const auto& box : boxes().boxes()) {
        if (box.text != BoxTexts::kSaveCatalogueQuestion) {
            // A catalogue that cannot be read is a failure; the other boxes have no icon.
            const bool failure = box.text.startsWith(kUnreadableCatalogue.chopped(1));
            QCOMPARE(box.style,
                     (Desktop::BoxStyle{.icon = failure ? Desktop::Icon::Critical : Desktop::Icon::None}));
            QCOMPARE(box.title, QStringLiteral("Blend Composer"));
        }
    }
    // An answer left over means that a box the row counted on did not come up.
    QCOMPARE(boxes().pending(), 0);
    QCOMPARE(ending().count(), row.ends);
    // Those two actions change the file themselves, so a comparison would only find the test's own
    // doing.
    if (row.catalogue && !contains(row.steps, Action::RemoveCatalogue) &&
        !contains(row.steps, Action::BreakCatalogue)) {
        QCOMPARE(program().readBase(), catalogueBefore);  // no hand-over writes the catalogue
    }
    // Slot 2 is filled by no step, so its marker can vanish only by the program emptying the
    // blend: "cover Start" ends with an empty code, "cover Base Register" with Mark0000.
    QCOMPARE(objects().blend.ChoiceCode(2), row.blendKept ? QStringLiteral("Mark0000") : QString());
    // In the rows with Fill, Start comes first, so slot 1 is filled after the emptying and must
    // survive every later step, even where the row ends back on the cover.
    if (contains(row.steps, Action::Fill)) {
        QCOMPARE(objects().blend.ChoiceCode(1),
                 QStringLiteral("Rose0101"));  // the recipe screen and back keep the blend
    }
}

// Every row of Screens' table of transitions is driven by a row of handOver, and
// every transition a row names is one of the table's: a hand-over added without a
// test, or a test of one that went, shows here.
void tst_Navigation::everyTransitionIsDriven() {
    // Indexed by the number of the Screen value, so the names must stand in the order of that
    // enumeration, and a new screen needs its name here. The spelling is that of HandOver's
    // transition, not the lower-case one of describe.
    const char* const screenNames[] = {"Cover", "BaseAdd", "Choice", "Recipe"};
    QStringList table;
    for (const Screens::Transition& transition : Screens::transitions()) {
        table << QStringLiteral("%1/%2").arg(QLatin1String(screenNames[static_cast<int>(transition.from)]),
                                             QLatin1String(transition.exit));
    }
    QStringList driven;
    for (const HandOver& row : handOvers()) {
        // Several rows may drive one transition, as "Cover/Start" with and without a catalogue,
        // and it counts once. Rows in which the hand-over is refused or cancelled name none and
        // are skipped.
        if (!row.transition.isEmpty() && !driven.contains(row.transition)) {
            driven << row.transition;
        }
    }
    // Sorted on both sides, so the order of the table and of the rows does not matter.
    table.sort();
    driven.sort();
    QCOMPARE(driven, table);
}

void tst_Navigation::frameClose_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Screen>("closed");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("ends");
    // False means that visibility is not checked, not that the window must be gone.
    QTest::addColumn<bool>("stillVisible");

    QTest::newRow("cover") << Steps{} << Screen::Cover << Answers{} << 1 << false;
    QTest::newRow("picking") << Steps{{Screen::Cover, "cmdStart"}} << Screen::Choice << Answers{} << 1
                             << true;
    QTest::newRow("recipe") << Steps{{Screen::Cover, "cmdStart"},
                                     Action::Fill,
                                     {Screen::Choice, "cmdtoRecepi"}}
                            << Screen::Recipe << Answers{} << 1 << true;
    // The only row that expects no end: Cancel calls the closing off, while No in the next row
    // lets the program end.
    QTest::newRow("register, Cancel") << Steps{{Screen::Cover, "cmdToroku"}} << Screen::BaseAdd
                                      << Answers{Desktop::Answer::Cancel} << 0 << true;
    QTest::newRow("register, No") << Steps{{Screen::Cover, "cmdToroku"}} << Screen::BaseAdd
                                  << Answers{Desktop::Answer::No} << 1 << true;
}

// Closes a screen by its window frame instead of a button, after the steps that lead to it from
// the cover.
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
    // Fails here when the steps did not lead to the screen, before the pointer is used.
    QVERIFY(window);
    window->close();
    // What the close sets going has to run before the endings are counted.
    GuiTest::settle();
    QCOMPARE(ending().count(), ends);
    QCOMPARE(boxes().pending(), 0);
    if (stillVisible) {
        // The form is asked for again, since the pointer taken before the close would dangle if
        // closing had destroyed the window.
        QVERIFY(screens().form(closed) && screens().form(closed)->isVisible());
    }
}

// The cover is one window for the whole run and stays where the user put it; the register screen
// is made anew and centred on each visit.
void tst_Navigation::coverKeepsItsPlace() {
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    screens().start();
    frmCover* cover = screens().cover();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred as the window is placed before its frame is known: within a frame's width.
    auto centred = [&available](const QWidget* window) {
        // The sum of the offsets across and down: 5 across and 3 down make 8 and pass, 5 and 4
        // make 9 and fail.
        return (window->geometry().center() - available.center()).manhattanLength() <= 8;
    };
    QVERIFY(centred(cover));
    cover->move(40, 30);
    // Read back after the move, so the later comparison rests on the place the window reports and
    // not on 40, 30.
    const QPoint moved = cover->pos();

    click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
    click(screens(), Screen::Choice, QStringLiteral("cmdModori"));
    // Compares the pointers: the same window must come back, not a new one put in the same place.
    QCOMPARE(screens().cover(), cover);
    QCOMPARE(cover->pos(), moved);

    // The register screen is new on every entry and comes up centred each time.
    for (int visit = 0; visit < 2; ++visit) {
        click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
        QVERIFY(screens().isLoaded(Screen::BaseAdd));
        QVERIFY(centred(screens().form(Screen::BaseAdd)));
        // Moved out of the centre, so that the second visit can pass only if the screen is centred
        // again.
        screens().form(Screen::BaseAdd)->move(10, 10);
        click(screens(), Screen::BaseAdd, QStringLiteral("cmdModori"));
    }
}

// Goes round twice, leaving the picking screen once straight to the menu and once by way of the
// register screen. Start must empty the blend each time, and leaving must not.
void tst_Navigation::startAlwaysBeginsEmpty() {
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101")}));
    screens().start();
    const Steps ways[] = {Steps{{Screen::Choice, "cmdModori"}},
                          Steps{{Screen::Choice, "cmdtoBaseAdd"}, {Screen::BaseAdd, "cmdModori"}}};
    for (const Steps& way : ways) {
        // Filled while the cover is in front, so that Start has something to empty in each round.
        objects().blend.slot(3).code = QStringLiteral("Rose0101");
        click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
        QVERIFY(screens().isVisible(Screen::Choice));
        QCOMPARE(objects().blend.ChoiceCode(3), QString());
        // Filled again after the entry; otherwise the check below would have nothing that leaving
        // could lose.
        objects().blend.slot(3).code = QStringLiteral("Rose0101");
        CHECKED(run(way, program()));
        QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Rose0101"));  // leaving keeps the blend
        // The next round clicks Start on the cover, so both ways have to end there.
        QVERIFY(screens().isVisible(Screen::Cover));
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it is included after the main function.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
