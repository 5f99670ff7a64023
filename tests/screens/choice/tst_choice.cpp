// The picking screen driven with the mouse: its layout, its load, filling and
// clearing the slots, "to Recipe", the mosaic's ticks and the saved-sample list.
#include "app/desktop/Paint.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "data/blend/RandomDraws.h"
#include "screens/Screens.h"
#include "screens/choice/Mosaic.h"
#include "screens/choice/WrapButton.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScreenStep.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Module1;

namespace {

// A deletion question is the sample's name followed by this text, as in the expected messages of
// sampleList_data(). sampleList() also tells a question from a plain notice by this ending, and
// then expects OK and Cancel buttons and a title of its own.
const QString kDeleteSuffix = QStringLiteral(" をデータから削除しますか？");

// The catalogue in file order (descending, one code in lower case) with each
// base's elements; the screen lists it as alfa0401, Beta0202, Cite0903, ...
const QList<std::pair<QString, QStringList>> kCatalogue = {
    {QStringLiteral("Zeta1201"), {"z1", "z2", "z3", "z4", "z5"}},
    {QStringLiteral("Echo0606"), {"e1"}},
    {QStringLiteral("Dove0505"), {"d1", "d2", "d3"}},
    {QStringLiteral("Cite0903"), {QStringLiteral("シトラール"), QStringLiteral("リモネン")}},
    {QStringLiteral("Beta0202"), {"b1", "b2", "b3", "b4"}},
    {QStringLiteral("alfa0401"), {"a1"}},
};

// Pads the catalogue's elements to five, because verifySlots() reads five per slot whatever the
// base has: alfa0401 gives "a1" and four empty strings. The comparison is exact, case included,
// and a code outside the catalogue gives five empty strings, which sampleList() uses to recognise
// a lost code.
QStringList elementsOf(const QString& code) {
    for (const auto& [known, elements] : kCatalogue) {
        if (known == code) {
            QStringList five = elements;
            while (five.size() < 5) {
                five << QString();
            }
            return five;
        }
    }
    return QStringList(5, QString());
}

// Writes the records in the order of kCatalogue, which is not the order of the screen's list, so a
// test passes only if the screen sorts and still matches each entry to its own record. Naming a
// code leaves its record out, as refreshAfterCodeLeft() does with Cite0903.
QByteArray catalogueBytes(const QString& without = QString()) {
    QStringList lines;
    for (const auto& [code, elements] : kCatalogue) {
        if (code != without) {
            lines << TestProgram::baseLine(code, elements);
        }
    }
    return TestProgram::sjisLines(lines);
}

// The picking screen's own steps, beside the click on a button that every suite
// shares: named alone, or made by a function below.
enum class Action {
    // Made by the functions below.
    Select,
    Slot,
    Choose,
    Save,
    KeyDown,          // in the sample list
    BreakSampleFile,  // a folder where the sample file was
    DropDataFolder,
};
using Step = ScreenStep<Action>;
using Steps = QList<Step>;

// Clicks on "Sample Read", "Sample Delete", "Clear" and "to Recipe".
const Step kSampleRead{Screen::Choice, QStringLiteral("cmdSample_0")};
const Step kSampleDelete{Screen::Choice, QStringLiteral("cmdSample_1")};
const Step kClear{Screen::Choice, QStringLiteral("CmdClear")};
const Step kGoToRecipe{Screen::Choice, QStringLiteral("cmdtoRecepi")};

// A click on the base list's entry.
Step select(const QString& code) {
    return {Action::Select, code};
}
// A click on the slot's label (1 to 6).
Step slot(int number) {
    return {Action::Slot, {}, number};
}
// A click on the sample list's entry; of several with the name, the occurrence-th.
Step choose(const QString& name, int occurrence = 1) {
    return {Action::Choose, name, occurrence};
}
// The blend saved under the name, as the recipe screen saves it.
Step save(const QString& name) {
    return {Action::Save, name};
}

const QStringList kNoCodes(6, QString());
// Colour 0 stands for two cases: an empty slot, and a slot whose code is not in the catalogue.
// Only the code tells them apart, and verifySlots() expects the button face for the first and
// black for the second.
const QList<int> kNoColours(6, 0);
const QList<bool> kNoElements(6, false);

// The mosaic's tiles of each colour (its name; empty: the button face).
using TileCounts = QList<std::pair<QString, int>>;

// A write that failed, among a row's messages: its box names the file, with the error icon.
const QString kFailure = QStringLiteral("<failure>");

// The sample file at the end of a row.
struct FileAfter {
    // Unchanged is the default, so a row of sampleList that says nothing about the file still
    // asserts that the steps left its bytes alone. Folder belongs to the rows that run
    // BreakSampleFile.
    enum State { Unchanged, Lines, Missing, Folder };
    State state = Unchanged;
    QStringList lines;  // Lines: what it holds
};

// A row of sampleList: the sample file, the steps on the screen and what they come to.
struct SampleListRow {
    // No value and an empty list are different cases: the first leaves the file out, the second
    // writes a file of 0 bytes. The screen answers them with different messages.
    std::optional<QStringList> file;  // the sample file's lines; none: no file
    Steps steps;
    // One answer for each expected message, in the order the boxes open, since every box needs its
    // reply ready before the steps run.
    Answers answers;
    QStringList messages;
    // Compared only when listShown is true; a row that expects the list hidden can leave this
    // empty.
    QStringList entries;  // the list's entries when it is shown at the end
    bool listShown = false;
    QStringList codes = kNoCodes;  // the slots at the end, and their colours
    QList<int> colours = kNoColours;
    FileAfter fileAfter;
    // No value means that no table was built or that it was dropped, which is not the same as a
    // table of 0 rows: deleting the last sample leaves 0, while a 0-byte file leaves none.
    std::optional<int> rows;  // the sample table's rows at the end; none: no table
};

}  // namespace

// Test data columns pass through Qt's meta-type system, which has to know these types. The macro
// must stand outside any namespace and after the full definition of the type.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(SampleListRow)

class tst_Choice : public GuiFixture {
    Q_OBJECT
    frmChoice* choice();
    // The name is looked up again on every call, so the helpers built on this one stay valid when
    // a test unloads the screen and loads it again.
    template <class T>
    T* child(const QString& name);
    QListView* baseList();
    QListView* samplesWidget();
    QLabel* slotLabel(int slot);
    QColor tileColour(int index);
    void startPicking();
    void runSteps(const Steps& steps, const TestProgram& program);
    QStringList slotCodes();
    // Every slot as the blend holds it and as its label shows it must agree, and the
    // elements must be the catalogue's for a code found there.
    void verifySlots(const QStringList& codes, const QList<int>& colours, const QList<bool>& hasElements);

  private slots:
    // Qt Test pairs a function with the one of the same name ending in _data and runs it once per
    // row. Renaming only one of the two breaks the pair, and the QFETCH lines then find no data.
    void layout_data();
    void layout();
    void mosaicTiles_data();
    void mosaicTiles();
    void focusOrder();
    void load();
    void loadKeepsTheGenerator();
    void loadFailure_data();
    void loadFailure();
    void fill_data();
    void fill();
    void refreshAfterCodeLeft();
    void duplicateCodes();
    void keyboard_data();
    void keyboard();
    void slotKeys_data();
    void slotKeys();
    void accessibleEntries();
    void toRecipe_data();
    void toRecipe();
    void mosaic_data();
    void mosaic();
    void sampleList_data();
    void sampleList();
    void tornEnds();
};

// Asked for each time and never kept: going to the recipe screen unloads this form, and coming
// back builds another one. A pointer held across such a step would dangle.
frmChoice* tst_Choice::choice() {
    return screens().choice();
}

template <class T>
T* tst_Choice::child(const QString& name) {
    return GuiTest::find<T>(choice(), name);
}

QListView* tst_Choice::baseList() {
    return child<QListView>(QStringLiteral("lstIchilan"));
}

QListView* tst_Choice::samplesWidget() {
    return child<QListView>(QStringLiteral("SampleList"));
}

QLabel* tst_Choice::slotLabel(int slot) {
    return child<QLabel>(QStringLiteral("lblChoice%1").arg(slot));
}

QColor tst_Choice::tileColour(int index) {
    return child<Mosaic>(QStringLiteral("lblColorTile"))->tileColour(index);
}

// Goes in through the cover's Start button, so the blend is emptied and the catalogue loaded as
// for a user. The base file must be written before the call, or the picking screen does not open
// and the QVERIFY fails. A failed check returns only from this function, so callers wrap it in
// CHECKED.
void tst_Choice::startPicking() {
    screens().start();
    GuiTest::click(screens().cover(), QStringLiteral("cmdStart"));
    GuiTest::settle();
    // The stop below holds for this one load of the screen. After a return from another screen
    // there is a new timer, and it is running.
    QVERIFY(screens().isVisible(Screen::Choice));
    // The mosaic's ticks are driven by the tests themselves from here on.
    child<QTimer>(QStringLiteral("Timer1"))->stop();
}

// Carries out the steps in order on whichever form is loaded at that moment, since the widgets are
// looked up again for each step. The program is passed in for the steps that damage its files
// behind the screen's back.
void tst_Choice::runSteps(const Steps& steps, const TestProgram& program) {
    for (const Step& step : steps) {
        // A step without an action is a plain click on a named control, such as kSampleRead or
        // kClear. It has to be handled here, because the switch below reads the action's value.
        if (!step.action) {
            click(screens(), step.screen, step.text);
            continue;
        }
        switch (*step.action) {
            case Action::Select:
                CHECKED(GuiTest::clickEntry(baseList(), step.text));
                break;
            case Action::Slot:
                QTest::mouseClick(slotLabel(step.number), Qt::LeftButton);
                break;
            case Action::Choose:
                CHECKED(GuiTest::clickEntry(samplesWidget(), step.text, step.number));
                break;
            case Action::KeyDown:
                QTest::keyClick(samplesWidget(), Qt::Key_Down);
                break;
            case Action::BreakSampleFile:
                // A folder at the file's own path makes every later write to that path fail, on
                // any platform and without touching permissions. The file has to go first, as
                // mkpath cannot make a folder where a file stands; the step therefore needs a
                // sample file to exist.
                QVERIFY(QFile::remove(program.samplePath()));
                QVERIFY(QDir().mkpath(program.samplePath()));
                break;
            case Action::Save:
                // What the recipe screen's "Save" does with a name: the file first, then the table.
                QVERIFY(objects().samples.save(step.text, objects().blend).written());
                break;
            case Action::DropDataFolder:
                // Takes the whole data folder, the base file included. The catalogue already
                // loaded is not affected, so the screen stays usable for the steps that follow.
                QVERIFY(QDir(program.dataFolder()).removeRecursively());
                break;
        }
        GuiTest::settle();
    }
}

// Slots count from 1 and the list from 0: the code of slot 1 is at index 0.
QStringList tst_Choice::slotCodes() {
    QStringList codes;
    for (int slot = 1; slot <= 6; ++slot) {
        codes << objects().blend.ChoiceCode(slot);
    }
    return codes;
}

// Takes three lists of six, one value per slot. Elements have a list of their own because the
// colour does not settle them: a code that left the catalogue after it was placed is black but
// keeps its elements, while a lost code read from a sample is black and has none.
void tst_Choice::verifySlots(const QStringList& codes, const QList<int>& colours,
                             const QList<bool>& hasElements) {
    QCOMPARE(slotCodes(), codes);
    for (int slot = 1; slot <= 6; ++slot) {
        const int s = slot - 1;
        QCOMPARE(objects().blend.ChoiceColor(slot), colours[s]);
        QCOMPARE(slotLabel(slot)->text(), codes[s]);
        // An empty slot is judged by its code and not by its colour number, which is 0 for a lost
        // code too. With code Gone0703 and colour 0 the label must be black; with no code and
        // colour 0 it must show the button face.
        const QColor expected =
            codes[s].isEmpty() ? Desktop::buttonFace() : GuiTest::paletteColour(colours[s]);
        QCOMPARE(Desktop::labelColour(slotLabel(slot)), expected);
        // All five elements are compared even when none are expected, so values left over from a
        // slot's former base are caught.
        const QStringList elements = hasElements[s] ? elementsOf(codes[s]) : QStringList(5, QString());
        for (int element = 1; element <= 5; ++element) {
            QCOMPARE(objects().blend.ChoiceSeibun(slot, element), elements[element - 1]);
        }
    }
}

void tst_Choice::layout_data() {
    QTest::addColumn<GuiTest::ControlRow>("control");

    // Both rows advance by 104 pixels per slot, with each percentage 32 pixels to the right of its
    // slot's left edge: slot 3 is at 128 + 2 * 104 = 336 and its percentage at 160 + 2 * 104 =
    // 368. The six percentages add up to 100.
    const int slotX[] = {128, 232, 336, 440, 544, 648};
    const int weightX[] = {160, 264, 368, 472, 576, 680};
    const char* weights[] = {"24%", "20%", "17%", "15%", "13%", "11%"};
    for (int i = 0; i < 6; ++i) {
        QTest::addRow("lblChoice%d", i + 1) << GuiTest::ControlRow{
            QStringLiteral("lblChoice%1").arg(i + 1), {slotX[i], 48, 89, 33}, {}, 12, false};
        // The percentage of slot i + 1 is in Label(i + 2), because Label1 is the caption above the
        // base list: slot 1 goes with Label2 and slot 6 with Label7.
        QTest::addRow("Label%d", i + 2) << GuiTest::ControlRow{QStringLiteral("Label%1").arg(i + 2),
                                                               {weightX[i], 88, 41, 25},
                                                               QString::fromLatin1(weights[i]),
                                                               21,
                                                               true,
                                                               {},
                                                               4};
    }
    const QList<GuiTest::ControlRow> rows = {
        {"Label1", {40, 120, 89, 25}, "Base List", 19, true, {}, 4},
        {"lstIchilan", {32, 160, 105, 356}, {}, 16, true},
        {"Shape1", {168, 136, 473, 401}, {}, 16, true},
        {"SampleList", {528, 144, 105, 260}, {}, 16, true},
        // The two sample buttons wrap their captions instead of shrinking them.
        {"cmdSample_0", {656, 136, 65, 49}, "Sample Read", 13, true, {255, 128, 255}},
        {"cmdSample_1", {720, 136, 57, 49}, "Sample Delete", 13, true, {255, 192, 255}},
        {"CmdClear", {656, 208, 105, 33}, "Clear", 16, true, {255, 192, 128}, 4},
        {"cmdtoRecepi", {656, 264, 105, 33}, "to Recipe", 16, true, {128, 255, 128}, 4},
        {"cmdtoBaseAdd", {656, 352, 105, 41}, "Base Register", 16, true, {255, 255, 128}, 4},
        {"cmdModori", {656, 432, 105, 41}, "Back to Menu", 16, true, {192, 192, 255}, 4},
        {"cmdEnd", {656, 496, 65, 49}, "END", 16, true, {255, 192, 128}, 4},
    };
    for (const GuiTest::ControlRow& row : rows) {
        QTest::newRow(qPrintable(row.name)) << row;
    }
}

// Runs once per control and starts the program anew each time, so the checks on the window itself
// are repeated in every row and a wrong control is reported under its own name.
void tst_Choice::layout() {
    QFETCH(GuiTest::ControlRow, control);

    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    QCOMPARE(choice()->windowTitle(), QStringLiteral("Base Picking"));
    QCOMPARE(choice()->size(), QSize(792, 573));
    QCOMPARE(choice()->palette().color(QPalette::Window), Desktop::buttonFace());
    CHECKED(GuiTest::verifyControl(choice(), control));

    // The cast gives null for every other kind of control, which skips these checks.
    if (auto* button = qobject_cast<WrapButton*>(child<QWidget>(control.name))) {
        // Inside the 2-pixel border: every word on its line, and the lines within the height.
        const QFontMetricsF metrics(button->font());
        // For cmdSample_0, 65 by 49 pixels, this leaves 61 by 45 for the text; for cmdSample_1 it
        // leaves 53 by 45.
        const QRect inside = QRect(QPoint(0, 0), control.geometry.size()).adjusted(2, 2, -2, -2);
        // Word wrapping breaks only between words, so a single word wider than the button would
        // still be cut off. The height check below would not notice that, which is why each word
        // is measured first.
        for (const QString& word : control.caption.split(u' ')) {
            QVERIFY2(metrics.horizontalAdvance(word) <= inside.width(), qPrintable(word));
        }
        const QRectF wrapped =
            metrics.boundingRect(QRectF(inside), Qt::AlignCenter | Qt::TextWordWrap, control.caption);
        QVERIFY2(wrapped.height() <= inside.height(), qPrintable(control.caption));
    }
}

void tst_Choice::mosaicTiles_data() {
    QTest::addColumn<int>("tile");
    QTest::addColumn<QRect>("geometry");  // on the screen
    // The corners of the grid and the turns between rows: 0 and 5 end the first row, 6 begins the
    // second, 17 ends the third, 24 and 29 end the fifth. Tile 17 has column 17 % 6 = 5 and row 17
    // / 6 = 2, so it lies at 192 + 360 = 552 and 160 + 144 = 304.
    for (int k : {0, 5, 6, 17, 24, 29}) {
        QTest::addRow("lblColorTile(%d)", k) << k << QRect(192 + 72 * (k % 6), 160 + 72 * (k / 6), 65, 65);
    }
}

void tst_Choice::mosaicTiles() {
    QFETCH(int, tile);
    QFETCH(QRect, geometry);

    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    const auto* mosaic = child<Mosaic>(QStringLiteral("lblColorTile"));
    QCOMPARE(mosaic->parentWidget(), choice());
    // tileRect() counts from the mosaic's own corner, so its position is added to compare with
    // places on the screen. That sum is right only while the mosaic is a direct child of the form,
    // which the line above makes sure of.
    QCOMPARE(Mosaic::tileRect(tile).translated(mosaic->pos()), geometry);
}

// The order is fixed by this list and does not follow the places on the screen. SampleList has its
// stop even though it is hidden at this point.
void tst_Choice::focusOrder() {
    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    QCOMPARE(GuiTest::tabStops(choice(), baseList()),
             (QStringList{"lstIchilan", "cmdEnd", "cmdtoRecepi", "cmdtoBaseAdd", "cmdModori", "cmdSample_0",
                          "SampleList", "CmdClear", "cmdSample_1"}));
}

void tst_Choice::load() {
    program().writeBase(catalogueBytes());
    objects().blend.slot(4).code = QStringLiteral("Zeta1201");  // a blend left from before: Start empties it
    CHECKED(startPicking());

    const QStringList entries = GuiTest::entries(baseList());
    QCOMPARE(entries, (QStringList{"alfa0401", "Beta0202", "Cite0903", "Dove0505", "Echo0606", "Zeta1201"}));
    // Loaded rows are read through forPicking() with numbers from 1: column 1 is the code and
    // column 2 the first element. The file starts with Zeta1201, yet row 1 must be alfa0401 with
    // "a1".
    QCOMPARE(objects().catalogue.forPicking()->listCount(), 6);
    // Row r belongs to entry r - 1, whatever the file's order.
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(objects().catalogue.forPicking()->BaseData(1, row), entries[row - 1]);
        QCOMPARE(objects().catalogue.forPicking()->BaseData(2, row), elementsOf(entries[row - 1])[0]);
    }
    // The list has the focus but no chosen entry, so a click on a slot straight after loading
    // places nothing.
    QVERIFY(!baseList()->selectionModel()->hasSelection());
    QVERIFY(samplesWidget()->isHidden());
    QCOMPARE(choice()->focusWidget(), baseList());
    CHECKED(verifySlots(kNoCodes, kNoColours, kNoElements));
    for (int k = 0; k < kTileCount; ++k) {
        QCOMPARE(tileColour(k), Desktop::buttonFace());
    }

    // The timer runs from load, at 100 ms, and goes with the screen.
    GuiTest::click(choice(), QStringLiteral("cmdModori"));
    GuiTest::settle();
    // A second load is needed because startPicking() stopped the first screen's timer, which
    // therefore says nothing about how a fresh one starts.
    QVERIFY(screens().load(Screen::Choice));
    // A QPointer turns null when its object is destroyed, so the last check can prove that the
    // timer is gone without touching freed memory.
    QPointer<QTimer> timer = child<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    screens().unload(Screen::Choice);
    GuiTest::settle();
    QVERIFY(!timer);
}

// Two ways for the catalogue to fail. In the second, the byte 0x81 opens a two-byte character in
// code page 932 and 0x20 cannot be its second half, so the text cannot be decoded although the
// quotes and commas are in order.
void tst_Choice::loadFailure_data() {
    QTest::addColumn<QByteArray>("catalogue");  // empty: no file
    QTest::addColumn<QString>("message");       // empty: a failure naming the file, with the error icon

    QTest::newRow("missing") << QByteArray() << QStringLiteral("[VBdata\\ベース情報.txt] がありません！");
    QTest::newRow("not code page 932")
        << QByteArray("\"Cite0903\",\"\x81\x20\",\"\",\"\",\"\",\"\"\r\n") << QString();
}

void tst_Choice::loadFailure() {
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, message);
    // The reply has to be queued before the click on Start, because the box opens while that click
    // is being handled.
    boxes().answer(Desktop::Answer::Ok);
    if (!catalogue.isEmpty()) {
        program().writeBase(catalogue);
    }
    // A mark to show how far Start gets. load() proves that a successful Start empties the blend,
    // so a code still in slot 3 afterwards means that the failure came before the emptying.
    objects().blend.slot(3).code = QStringLiteral("Keep0101");
    screens().start();
    GuiTest::click(screens().cover(), QStringLiteral("cmdStart"));
    GuiTest::settle();

    QCOMPARE(boxes().count(), 1);
    if (message.isEmpty()) {
        QVERIFY2(boxes().last().text.contains(QStringLiteral("ベース情報.txt")),
                 qPrintable(boxes().last().text));
        QCOMPARE(boxes().last().style.icon, Desktop::Icon::Critical);
    } else {
        QCOMPARE(boxes().last().text, message);
        QCOMPARE(boxes().last().style, (Desktop::BoxStyle{}));
        QCOMPARE(boxes().last().title, Desktop::applicationTitle());
    }
    // Back on the cover; the picking screen is gone and the rest of "Start" did not run.
    QVERIFY(!screens().isLoaded(Screen::Choice));
    QVERIFY(screens().isVisible(Screen::Cover));
    QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Keep0101"));
}

void tst_Choice::loadKeepsTheGenerator() {
    program().writeBase(catalogueBytes());
    // Moves the generator away from its starting state. A load that seeded it again would
    // otherwise give the same next number and pass unnoticed.
    for (int i = 0; i < 5; ++i) {
        objects().random.next();
    }
    for (int visit = 0; visit < 2; ++visit) {
        // A copy of the generator draws the same numbers as the original from here on. If the two
        // still agree after the load, the load has drawn nothing; the comparison itself then
        // advances both by one. The second visit shows that this holds for a repeated load as
        // well.
        RandomGenerator before = objects().random;
        QVERIFY(screens().load(Screen::Choice));
        QCOMPARE(objects().random.next(), before.next());
        screens().unload(Screen::Choice);
        GuiTest::settle();
    }
}

void tst_Choice::fill_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<int>>("colours");
    QTest::addColumn<QList<bool>>("elements");
    QTest::addColumn<bool>("sampleListShown");

    // The expected colours are the two digits after the four letters of the code: 9 for Cite0903,
    // 12 for Zeta1201, 4 for alfa0401.
    const QString cite = QStringLiteral("Cite0903");
    QTest::newRow("nothing selected")
        << Steps{slot(1), slot(6)} << kNoCodes << kNoColours << kNoElements << false;
    QTest::newRow("one base") << Steps{select("Cite0903"), slot(2)} << QStringList{"", cite, "", "", "", ""}
                              << QList<int>{0, 9, 0, 0, 0, 0}
                              << QList<bool>{false, true, false, false, false, false} << false;
    // Placing a base does not use up the selection, so one choice in the list fills as many slots
    // as are clicked.
    QTest::newRow("same base in two slots")
        << Steps{select("Cite0903"), slot(2), slot(5)} << QStringList{"", cite, "", "", cite, ""}
        << QList<int>{0, 9, 0, 0, 9, 0} << QList<bool>{false, true, false, false, true, false} << false;
    // Slot 1 must change its code, colour and elements together, while slot 3 keeps the base
    // placed before the selection moved.
    QTest::newRow("overwrite") << Steps{select("Cite0903"), slot(1), slot(3), select("Zeta1201"), slot(1)}
                               << QStringList{"Zeta1201", "", cite, "", "", ""}
                               << QList<int>{12, 0, 9, 0, 0, 0}
                               << QList<bool>{true, false, true, false, false, false} << false;
    // alfa0401 is at the top of the list but at the end of the file. A slot filled by the file's
    // position instead of the list's would receive Zeta1201's elements.
    QTest::newRow("first entry, last record of the file")
        << Steps{select("alfa0401"), slot(6)} << QStringList{"", "", "", "", "", "alfa0401"}
        << QList<int>{0, 0, 0, 0, 0, 4} << QList<bool>{false, false, false, false, false, true} << false;
    QTest::newRow("Clear empties and hides the sample list")
        << Steps{select("Cite0903"), slot(1), slot(4), kSampleRead, kClear} << kNoCodes << kNoColours
        << kNoElements << false;
    QTest::newRow("a fill leaves the sample list shown")
        << Steps{select("Beta0202"), kSampleRead, slot(3)} << QStringList{"", "", "Beta0202", "", "", ""}
        << QList<int>{0, 0, 2, 0, 0, 0} << QList<bool>{false, false, true, false, false, false} << true;
    QTest::newRow("a click in the base list hides the sample list")
        << Steps{kSampleRead, select("Beta0202")} << kNoCodes << kNoColours << kNoElements << false;
}

void tst_Choice::fill() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, codes);
    QFETCH(QList<int>, colours);
    QFETCH(QList<bool>, elements);
    QFETCH(bool, sampleListShown);

    program().writeBase(catalogueBytes());
    // One sample is enough for "Sample Read" to open its list; without the file the click would
    // bring up a message and the check for no boxes would fail.
    program().writeSamples(TestProgram::sjisLines({TestProgram::sampleLine("Rose", {"Cite0903"})}));
    CHECKED(startPicking());
    CHECKED(runSteps(steps, program()));
    CHECKED(verifySlots(codes, colours, elements));
    QCOMPARE(samplesWidget()->isVisible(), sampleListShown);
    // A slot click changes nothing in the base list's selection.
    QCOMPARE(boxes().count(), 0);
}

void tst_Choice::refreshAfterCodeLeft() {
    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    // Two slots from different bases, so that the return can be checked for both outcomes: one
    // code that is lost and one that is still found.
    CHECKED(runSteps({select("Cite0903"), slot(2), select("Zeta1201"), slot(3)}, program()));
    GuiTest::click(choice(), QStringLiteral("cmdtoRecepi"));
    GuiTest::settle();
    QVERIFY(screens().isVisible(Screen::Recipe));

    // Cite0903 leaves the catalogue while the recipe screen is up.
    program().writeBase(catalogueBytes(QStringLiteral("Cite0903")));
    GuiTest::click(screens().form(Screen::Recipe), QStringLiteral("cmdtoChoice"));
    GuiTest::settle();
    QVERIFY(screens().isVisible(Screen::Choice));
    // Five entries instead of six prove that the catalogue was read from the file again on the way
    // back, and not kept from the first visit.
    QCOMPARE(baseList()->model()->rowCount(), 5);
    QVERIFY(!baseList()->selectionModel()->hasSelection());
    QVERIFY(samplesWidget()->isHidden());
    // The code stays, on black, with the elements it had; the other slot keeps its colour.
    CHECKED(verifySlots({"", "Cite0903", "Zeta1201", "", "", ""}, {0, 0, 12, 0, 0, 0},
                        {false, true, true, false, false, false}));
}

void tst_Choice::duplicateCodes() {
    // One code twice, with Zeta1201 between them in the file. In the sorted list the two stand
    // together and Zeta1201 comes last, behind the row that stays empty.
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Dupe0303", {"first"}),
                                                TestProgram::baseLine("Zeta1201", {"z1"}),
                                                TestProgram::baseLine("Dupe0303", {"second"})}));
    CHECKED(startPicking());
    QCOMPARE(GuiTest::entries(baseList()), (QStringList{"Dupe0303", "Dupe0303", "Zeta1201"}));
    QCOMPARE(objects().catalogue.forPicking()->listCount(), 3);
    // The first of the two entries holds the record that came later; the second none.
    QCOMPARE(objects().catalogue.forPicking()->BaseData(2, 1), QStringLiteral("second"));
    QCOMPARE(objects().catalogue.forPicking()->BaseData(1, 2), QString());

    // The second Dupe0303 entry belongs to row 2, which has no record. The slot still takes the
    // code and colour 3, since these need no record, but its five elements stay empty.
    CHECKED(GuiTest::clickEntry(baseList(), QStringLiteral("Dupe0303"), 2));
    QTest::mouseClick(slotLabel(1), Qt::LeftButton);
    // A click places Zeta1201 with colour 12 and "z1" even though the search by code does not
    // reach it. The difference shows only at the refresh below, which does go through the search.
    CHECKED(GuiTest::clickEntry(baseList(), QStringLiteral("Zeta1201")));
    QTest::mouseClick(slotLabel(2), Qt::LeftButton);
    QCOMPARE(objects().blend.ChoiceColor(1), 3);
    QCOMPARE(objects().blend.ChoiceColor(2), 12);
    for (int element = 1; element <= 5; ++element) {
        QCOMPARE(objects().blend.ChoiceSeibun(1, element), QString());
    }
    QCOMPARE(objects().blend.ChoiceSeibun(2, 1), QStringLiteral("z1"));

    // The search stops at the empty row, so a code sorted after it is never found:
    // a refresh shows it on black, keeping its elements.
    QCOMPARE(choice()->FindBaseRow(QStringLiteral("Dupe0303")), 1);
    // FindBaseRow() returns a row number from 1, so 0 is free to mean that the code was not found.
    QCOMPARE(choice()->FindBaseRow(QStringLiteral("Zeta1201")), 0);
    choice()->RefreshSlots();
    QCOMPARE(objects().blend.ChoiceColor(1), 3);
    QCOMPARE(objects().blend.ChoiceColor(2), 0);
    QCOMPARE(Desktop::labelColour(slotLabel(2)), QColor(Qt::black));
    QCOMPARE(slotLabel(2)->text(), QStringLiteral("Zeta1201"));
    QCOMPARE(objects().blend.ChoiceSeibun(2, 1), QStringLiteral("z1"));
}

// The list is read from the table as it is shown: choosing by typing and with
// the arrows, and into a slot, works on it as on any list.
void tst_Choice::keyboard_data() {
    QTest::addColumn<QString>("keys");  // typed into the focused list; "v" stands for Down
    QTest::addColumn<QString>("chosen");

    // Letters typed in quick succession form one search, so "ze" looks for an entry beginning with
    // both letters and does not jump to "z" and then to "e".
    QTest::newRow("first letters, any case") << "ze"
                                             << "Zeta1201";
    QTest::newRow("a lower-case code by its capital") << "A"
                                                      << "alfa0401";
    // The focus makes the first entry current without choosing it; Down goes on from there.
    QTest::newRow("Down") << "v"
                          << "Beta0202";
    QTest::newRow("Down twice") << "vv"
                                << "Cite0903";
    // "d" chooses Dove0505 and Down goes on from the chosen entry to the next in sorted order,
    // Echo0606. Typing and arrows thus share one position in the list.
    QTest::newRow("typed, then Down") << "dv"
                                      << "Echo0606";
}

void tst_Choice::keyboard() {
    QFETCH(QString, keys);
    QFETCH(QString, chosen);
    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    QCOMPARE(QApplication::focusWidget(), baseList());
    // Keys are sent one by one because Down has no letter of its own. "v" is taken for it, so no
    // row can type a real v.
    for (QChar key : keys) {
        if (key == u'v') {
            QTest::keyClick(baseList(), Qt::Key_Down);
        } else {
            QTest::keyClicks(baseList(), QString(key));
        }
    }
    // The selection is checked and not the current entry, since the focus alone already makes an
    // entry current without choosing it.
    const QModelIndexList selected = baseList()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), chosen);
    // Placing the chosen base proves that a choice made by keyboard reaches the slots just as one
    // made with the mouse, with the elements of the right row.
    QTest::mouseClick(slotLabel(3), Qt::LeftButton);
    QCOMPARE(objects().blend.ChoiceCode(3), chosen);
    QCOMPARE(objects().blend.ChoiceSeibun(3, 1), elementsOf(chosen)[0]);
}

// Ctrl with a slot's number does what a click on the slot's label does, whichever
// control has the focus; with nothing selected, nothing.
void tst_Choice::slotKeys_data() {
    QTest::addColumn<QString>("selected");  // empty: nothing selected
    QTest::addColumn<QString>("focus");     // the control that has the focus
    QTest::addColumn<QList<int>>("keys");   // the slots whose Ctrl+number is pressed
    QTest::addColumn<QStringList>("codes");

    const QString cite = QStringLiteral("Cite0903");
    QTest::newRow("nothing selected") << QString() << "lstIchilan" << QList<int>{1, 3, 6} << kNoCodes;
    QTest::newRow("every slot, from the list")
        << cite << "lstIchilan" << QList<int>{1, 2, 3, 4, 5, 6} << QStringList(6, cite);
    QTest::newRow("from a button") << cite << "cmdtoRecepi" << QList<int>{2, 5}
                                   << QStringList{"", cite, "", "", cite, ""};
    // Here the sample list must be opened before it can take the focus, and it must still be open
    // afterwards: a placing key does not count as a click in the base list, which would hide it.
    QTest::newRow("from the saved-sample list")
        << cite << "SampleList" << QList<int>{6} << QStringList{"", "", "", "", "", cite};
}

void tst_Choice::slotKeys() {
    QFETCH(QString, selected);
    QFETCH(QString, focus);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, codes);

    program().writeBase(catalogueBytes());
    program().writeSamples(TestProgram::sjisLines({TestProgram::sampleLine("Rose", {"Beta0202"})}));
    CHECKED(startPicking());
    if (!selected.isEmpty()) {
        // Chosen by typing, as a keyboard user chooses.
        QTest::keyClicks(baseList(), selected.left(2));
        // value(0) gives an invalid index when nothing is selected, so a failed search shows up as
        // a failed comparison and not as a crash.
        QCOMPARE(baseList()->selectionModel()->selectedRows().value(0).data().toString(), selected);
    }
    if (focus == u"SampleList") {
        // Return on the button opens the list without the mouse. A hidden widget could not take
        // the focus that is set below.
        QTest::keyClick(child<QPushButton>(QStringLiteral("cmdSample_0")), Qt::Key_Return);
        QVERIFY(samplesWidget()->isVisible());
    }
    auto* focused = child<QWidget>(focus);
    focused->setFocus();
    for (int slot : keys) {
        // Qt's digit keys have consecutive values, so Key_0 + 3 is Key_3. The key goes to the
        // focused control and not to the form, which shows that the shortcut works from there.
        QTest::keyClick(focused, static_cast<Qt::Key>(Qt::Key_0 + slot), Qt::ControlModifier);
    }
    QList<int> colours;
    QList<bool> elements;
    for (const QString& code : codes) {
        // Cite0903 is the only base these rows place, so every filled slot has colour 9 and its
        // elements, and the two lists can be derived from the codes.
        colours << (code.isEmpty() ? 0 : 9);
        elements << !code.isEmpty();
    }
    CHECKED(verifySlots(codes, colours, elements));
    // The keys place; they neither move the focus nor hide the saved-sample list.
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(samplesWidget()->isVisible(), focus == u"SampleList");
    // What a screen reader was told last, as a notification of the window: which base
    // went into which slot; nothing when nothing was placed.
    QString told;
    // Only visible children count, as a notification that is hidden has told nothing. One text
    // replaces the other: after Ctrl+2 and Ctrl+5 it must read "Cite0903 in slot 5".
    for (QWidget* widget : choice()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        if (spoken && spoken->role() == QAccessible::Notification && widget->isVisible()) {
            told = spoken->text(QAccessible::Name);
        }
    }
    QCOMPARE(told,
             selected.isEmpty() ? QString() : QStringLiteral("%1 in slot %2").arg(selected).arg(keys.last()));
}

// A screen reader reads the entries the list shows, as it read a list of items.
void tst_Choice::accessibleEntries() {
    program().writeBase(catalogueBytes());
    CHECKED(startPicking());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(baseList());
    // Must hold before the calls below, which go through this pointer.
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 6);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        QCOMPARE(list->child(i)->role(), QAccessible::ListItem);
        names << list->child(i)->text(QAccessible::Name);
    }
    // The names a screen reader gets must match the shown entries in number and in order, not
    // merely contain them.
    QCOMPARE(names, GuiTest::entries(baseList()));
    QCOMPARE(names.first(), QStringLiteral("alfa0401"));
}

void tst_Choice::toRecipe_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("opened");

    // Nothing closes the sample list before the button in this row, so its disappearance at the
    // end is due to the refusal itself.
    QTest::newRow("empty blend refused") << Steps{kGoToRecipe} << false;
    QTest::newRow("refused after Clear") << Steps{select("Cite0903"), slot(1), kClear, kGoToRecipe} << false;
    // The last slot alone is enough to go on: the recipe screen needs some filled slot, not slot 1
    // and not an unbroken run.
    QTest::newRow("only slot 6") << Steps{select("Cite0903"), slot(6), kGoToRecipe} << true;
}

void tst_Choice::toRecipe() {
    QFETCH(Steps, steps);
    QFETCH(bool, opened);

    // Only a refusal opens a box, so only those rows queue an answer.
    if (!opened) {
        boxes().answer(Desktop::Answer::Ok);
    }
    program().writeBase(catalogueBytes());
    program().writeSamples(TestProgram::sjisLines({TestProgram::sampleLine("Rose", {"Cite0903"})}));
    CHECKED(startPicking());
    // The sample list is open when "to Recipe" is pressed: it goes either way.
    GuiTest::click(choice(), QStringLiteral("cmdSample_0"));
    QVERIFY(samplesWidget()->isVisible());
    CHECKED(runSteps(steps, program()));

    QCOMPARE(screens().isVisible(Screen::Recipe), opened);
    // Opening the recipe screen unloads this one. The checks on its widgets therefore belong to
    // the refused rows; in the other case there is no sample list left to look at.
    QCOMPARE(screens().isLoaded(Screen::Choice), !opened);
    if (opened) {
        QCOMPARE(boxes().count(), 0);
        QCOMPARE(objects().blend.ChoiceCode(6), QStringLiteral("Cite0903"));
    } else {
        QCOMPARE(boxes().texts(), QStringList{BoxTexts::kEmptyBlend});
        QCOMPARE(boxes().last().style, (Desktop::BoxStyle{}));
        QCOMPARE(boxes().last().title, Desktop::applicationTitle());
        QVERIFY(samplesWidget()->isHidden());
    }
}

// The slots hold 12, 8, 4, 3, 2 and 1 of the 30 tiles, from slot 1 to slot 6. An empty slot keeps
// its share and shows it in the button face, so slot 1 alone gives 12 coloured tiles and 18 plain
// ones.
void tst_Choice::mosaic_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<TileCounts>("counts");  // for every colour shown

    const QString face;  // the button face
    QTest::newRow("empty blend") << Steps{} << TileCounts{{face, 30}};
    QTest::newRow("slot 1 only") << Steps{select("Cite0903"), slot(1)}
                                 << TileCounts{{"#0000ff", 12}, {face, 18}};
    QTest::newRow("six colours") << Steps{select("Zeta1201"), slot(1), select("Cite0903"), slot(2),
                                          select("Dove0505"), slot(3), select("Echo0606"), slot(4),
                                          select("alfa0401"), slot(5), select("Beta0202"), slot(6)}
                                 << TileCounts{{"#ff0000", 12}, {"#0000ff", 8}, {"#800080", 4},
                                               {"#808000", 3},  {"#800000", 2}, {"#008000", 1}};
    // Slots of one colour add up: 12 + 8 = 20 blue tiles, with the remaining 10 left to the four
    // empty slots.
    QTest::newRow("two slots alike") << Steps{select("Cite0903"), slot(1), slot(2)}
                                     << TileCounts{{"#0000ff", 20}, {face, 10}};
    QTest::newRow("slot 6 only") << Steps{select("Beta0202"), slot(6)}
                                 << TileCounts{{"#008000", 1}, {face, 29}};
    // The sample has Cite0903 in slot 1 and Lost0903 in slot 2. The lost code still takes its 8
    // tiles, in black, unlike an empty slot, which would leave them plain.
    QTest::newRow("a code not in the catalogue shows black")
        << Steps{kSampleRead, choose("Gone")} << TileCounts{{"#000000", 8}, {"#0000ff", 12}, {face, 10}};
}

void tst_Choice::mosaic() {
    QFETCH(Steps, steps);
    QFETCH(TileCounts, counts);

    program().writeBase(catalogueBytes());
    program().writeSamples(
        TestProgram::sjisLines({TestProgram::sampleLine("Gone", {"Cite0903", "Lost0903"})}));
    CHECKED(startPicking());
    CHECKED(runSteps(steps, program()));

    QMap<QString, int> expected;
    for (const auto& [colour, tiles] : counts) {
        // The button face depends on the desktop, so its real name is filled in only here. The map
        // needs every colour to be named once, as a second entry would replace the first.
        expected[colour.isEmpty() ? Desktop::buttonFace().name() : colour] = tiles;
    }
    // Seven places so that a slot's number is its index; place 0 is unused and holds an invalid
    // colour, which no tile can match.
    std::array<QColor, 7> slotColours;
    for (int slot = 1; slot <= 6; ++slot) {
        slotColours[static_cast<std::size_t>(slot)] = Desktop::labelColour(slotLabel(slot));
    }
    QStringList arrangements;
    for (int tick = 0; tick < 5; ++tick) {
        // The tick's draw, read ahead from a copy of the generator.
        const RandomGenerator before = objects().random;
        const MosaicDraw draw = drawMosaic(objects().random).value();
        objects().random = before;
        choice()->Timer1_Timer();

        QMap<QString, int> seen;
        QString arrangement;
        for (int k = 0; k < kTileCount; ++k) {
            const QColor colour = tileColour(k);
            ++seen[colour.name()];
            arrangement += colour.name();
            // Tile k takes the colour of the slot whose band holds the k-th drawn value.
            QCOMPARE(colour,
                     slotColours[static_cast<std::size_t>(mosaicSlotOf(draw[static_cast<std::size_t>(k)]))]);
        }
        // Comparing whole maps also catches a colour that should not appear at all, not only a
        // wrong count.
        QCOMPARE(seen, expected);
        arrangements << arrangement;
    }
    // With a single colour every arrangement looks alike, so movement can be checked only when
    // there are at least two. Two different pictures among the five ticks are enough.
    if (expected.size() > 1) {
        arrangements.removeDuplicates();
        QVERIFY2(arrangements.size() > 1, "the tiles never moved");
    }
}

void tst_Choice::sampleList_data() {
    QTest::addColumn<SampleListRow>("row");

    // Lily is made to differ from Rose in every slot: it leaves gaps where Rose is filled, fills
    // slots where Rose is empty, and holds Gone0703, which is not in the catalogue and so has
    // colour 0.
    const QString rose = TestProgram::sampleLine("Rose", {"Cite0903", "Zeta1201"});
    const QString lily = TestProgram::sampleLine("Lily", {"", "Beta0202", "", "Gone0703", "", "Echo0606"});
    const QString iris = TestProgram::sampleLine("Iris", {"Dove0505"});
    const Answers ok{Desktop::Answer::Ok};
    const QString askRose = "Rose" + kDeleteSuffix;
    const QStringList roseCodes{"Cite0903", "Zeta1201", "", "", "", ""};
    const QList<int> roseColours{9, 12, 0, 0, 0, 0};
    const QStringList lilyCodes{"", "Beta0202", "", "Gone0703", "", "Echo0606"};
    const QList<int> lilyColours{0, 2, 0, 0, 0, 6};

    // A read that finds no file must not create one and builds no table, which is why rows is left
    // without a value.
    QTest::newRow("no file, Sample Read") << SampleListRow{.file = std::nullopt,
                                                           .steps = {kSampleRead},
                                                           .answers = ok,
                                                           .messages = {BoxTexts::kMissingSamples},
                                                           .fileAfter = {FileAfter::Missing}};
    QTest::newRow("no file, Sample Delete") << SampleListRow{.file = std::nullopt,
                                                             .steps = {kSampleDelete},
                                                             .answers = ok,
                                                             .messages = {BoxTexts::kMissingSamples},
                                                             .fileAfter = {FileAfter::Missing}};
    // The first "Sample Read" fails on the missing file, then the save creates both file and
    // table. The second read must notice them and list Rose without another message. The saved
    // line has the base in slot 2 only, as the blend had it then; Clear empties just the slots.
    QTest::newRow("no file, a sample saved, Sample Read") << SampleListRow{
        .file = std::nullopt,
        .steps = {select("Cite0903"), slot(2), kSampleRead, save("Rose"), kClear, kSampleRead},
        .answers = ok,
        .messages = {BoxTexts::kMissingSamples},
        .entries = {"Rose"},
        .listShown = true,
        .fileAfter = {FileAfter::Lines, {TestProgram::sampleLine("Rose", {"", "Cite0903"})}},
        .rows = 1};
    // The file exists here, so the message differs from that for a missing one. Both buttons give
    // it, no table is kept, and the file stays at 0 bytes.
    QTest::newRow("0-byte file") << SampleListRow{.file = QStringList{},
                                                  .steps = {kSampleRead, kSampleDelete},
                                                  .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                                                  .messages = {BoxTexts::kNoSamples, BoxTexts::kNoSamples}};
    // A plain comparison of characters would give A, C, b, as capitals sort before small letters.
    // The sorting is for the list alone: the file must keep its own order.
    QTest::newRow("sorted ignoring case") << SampleListRow{
        .file = QStringList{TestProgram::sampleLine("C", {}), TestProgram::sampleLine("A", {}),
                            TestProgram::sampleLine("b", {})},
        .steps = {kSampleRead},
        .entries = {"A", "b", "C"},
        .listShown = true,
        .rows = 3};
    // Choosing an entry closes the list, so this row leaves listShown at false.
    QTest::newRow("read") << SampleListRow{.file = QStringList{rose, lily},
                                           .steps = {kSampleRead, choose("Rose")},
                                           .codes = roseCodes,
                                           .colours = roseColours,
                                           .rows = 2};
    // Slots 1 and 3 hold Zeta1201 beforehand and are empty in Lily. They must be emptied, which
    // shows that a read does not merge into the blend.
    QTest::newRow("read replaces the whole blend, a lost code on black")
        << SampleListRow{.file = QStringList{rose, lily},
                         .steps = {select("Zeta1201"), slot(1), slot(3), kSampleRead, choose("Lily")},
                         .codes = lilyCodes,
                         .colours = lilyColours,
                         .rows = 2};
    // The first Down lands on Lily, the top entry of the sorted list, and reads it at once without
    // Return. In the base list the first Down goes to the second entry instead.
    QTest::newRow("read with the keyboard") << SampleListRow{.file = QStringList{rose, lily},
                                                             .steps = {kSampleRead, Action::KeyDown},
                                                             .codes = lilyCodes,
                                                             .colours = lilyColours,
                                                             .rows = 2};
    // The sample goes into the blend when it is chosen, before the question is answered. Cancel
    // therefore leaves Rose in the slots, with the file and table as they were.
    QTest::newRow("delete, Cancel") << SampleListRow{.file = QStringList{rose, lily},
                                                     .steps = {kSampleDelete, choose("Rose")},
                                                     .answers = {Desktop::Answer::Cancel},
                                                     .messages = {askRose},
                                                     .codes = roseCodes,
                                                     .colours = roseColours,
                                                     .rows = 2};
    QTest::newRow("delete, Cancel, list again")
        << SampleListRow{.file = QStringList{rose, lily},
                         .steps = {kSampleDelete, choose("Rose"), kSampleRead},
                         .answers = {Desktop::Answer::Cancel},
                         .messages = {askRose},
                         .entries = {"Lily", "Rose"},
                         .listShown = true,
                         .codes = roseCodes,
                         .colours = roseColours,
                         .rows = 2};
    // After OK the blend that showed the deleted sample is empty again. The file keeps the order
    // of its other lines, Lily before Iris, while the list shows them sorted.
    QTest::newRow("delete, OK") << SampleListRow{.file = QStringList{lily, rose, iris},
                                                 .steps = {kSampleDelete, choose("Rose"), kSampleDelete},
                                                 .answers = {Desktop::Answer::Ok},
                                                 .messages = {askRose},
                                                 .entries = {"Iris", "Lily"},
                                                 .listShown = true,
                                                 .fileAfter = {FileAfter::Lines, {lily, iris}},
                                                 .rows = 2};
    // The button pressed last decides what a choice in the list does. No question appears here,
    // although deleting was asked for first; the next row checks the opposite order.
    QTest::newRow("Sample Delete, then Sample Read only reads")
        << SampleListRow{.file = QStringList{rose},
                         .steps = {kSampleDelete, kSampleRead, choose("Rose")},
                         .codes = roseCodes,
                         .colours = roseColours,
                         .rows = 1};
    QTest::newRow("Sample Read, then Sample Delete asks")
        << SampleListRow{.file = QStringList{rose},
                         .steps = {kSampleRead, kSampleDelete, choose("Rose")},
                         .answers = {Desktop::Answer::Cancel},
                         .messages = {askRose},
                         .codes = roseCodes,
                         .colours = roseColours,
                         .rows = 1};
    // The file stays, without lines, and the table stays with 0 rows. The following read then
    // reports that there are no samples, not that the file is missing.
    QTest::newRow("every sample deleted")
        << SampleListRow{.file = QStringList{rose},
                         .steps = {kSampleDelete, choose("Rose"), kSampleRead},
                         .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                         .messages = {askRose, BoxTexts::kNoSamples},
                         .fileAfter = {FileAfter::Lines, {}},
                         .rows = 0};
    // The blank line in the file becomes a row with an empty name, which sorts first. Choosing it
    // opens no box, changes no slot and leaves the list open.
    QTest::newRow("an empty name does nothing") << SampleListRow{.file = QStringList{rose, QString()},
                                                                 .steps = {kSampleDelete, choose("")},
                                                                 .entries = {"", "Rose"},
                                                                 .listShown = true,
                                                                 .rows = 2};
    // Samples are found by name, and the search ends at the first match. The second Rose holds
    // Dove0505, yet the slots receive Cite0903 and Zeta1201.
    QTest::newRow("two rows of one name: the second entry reads the first row")
        << SampleListRow{.file = QStringList{rose, TestProgram::sampleLine("Rose", {"Dove0505"})},
                         .steps = {kSampleRead, choose("Rose", 2)},
                         .codes = roseCodes,
                         .colours = roseColours,
                         .rows = 2};
    // The file loses both lines, and so does the table: the list no longer offers the
    // name, and no later rewrite of the file from the table brings it back.
    QTest::newRow("two rows of one name: deleting drops both lines and both rows")
        << SampleListRow{.file = QStringList{rose, iris, TestProgram::sampleLine("Rose", {"Dove0505"})},
                         .steps = {kSampleDelete, choose("Rose", 2), kSampleRead},
                         .answers = {Desktop::Answer::Ok},
                         .messages = {askRose},
                         .entries = {"Iris"},
                         .listShown = true,
                         .fileAfter = {FileAfter::Lines, {iris}},
                         .rows = 1};
    // The second deletion rewrites the file once more after the first. Only Lily may be left: a
    // Rose that had survived in the table would return with this write.
    QTest::newRow("two rows of one name: deleting another afterwards keeps it deleted")
        << SampleListRow{.file = QStringList{rose, iris, TestProgram::sampleLine("Rose", {"Dove0505"}), lily},
                         .steps = {kSampleDelete, choose("Rose"), kSampleDelete, choose("Iris")},
                         .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                         .messages = {askRose, "Iris" + kDeleteSuffix},
                         .fileAfter = {FileAfter::Lines, {lily}},
                         .rows = 1};
    // The file is written before the table changes, so a failed write leaves both rows in the
    // table and Rose in the slots. The last "Sample Read" still lists both names although the path
    // is now a folder, so it works from the table.
    QTest::newRow("delete that cannot write keeps table and blend")
        << SampleListRow{.file = QStringList{rose, iris},
                         .steps = {kSampleDelete, Action::BreakSampleFile, choose("Rose"), kSampleRead},
                         .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                         .messages = {askRose, kFailure},
                         .entries = {"Iris", "Rose"},
                         .listShown = true,
                         .codes = roseCodes,
                         .colours = roseColours,
                         .fileAfter = {FileAfter::Folder},
                         .rows = 2};
    // The file went with its folder after the list was filled: its samples are gone,
    // and none is written back into a new folder.
    QTest::newRow("a sample whose file was deleted since the list was filled is gone") << SampleListRow{
        .file = QStringList{rose, iris},
        .steps = {kSampleDelete, Action::DropDataFolder, choose("Rose")},
        .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
        .messages = {"Rose は [VBdata\\試作処方.txt] にもうありません。ほかのプログラムで削除されています。\n"
                     "一覧を読み直します。",
                     BoxTexts::kMissingSamples},
        .fileAfter = {FileAfter::Missing}};
}

void tst_Choice::sampleList() {
    QFETCH(SampleListRow, row);

    // Queued before anything starts, and used up by the boxes in this order.
    for (Desktop::Answer answer : row.answers) {
        boxes().answer(answer);
    }
    program().writeBase(catalogueBytes());
    if (row.file) {
        program().writeSamples(TestProgram::sjisLines(*row.file));
    }
    // Taken before the screen starts, so that a change made by loading it would be found as well
    // as one made by the steps.
    const QByteArray before = program().readSamples();
    CHECKED(startPicking());
    CHECKED(runSteps(row.steps, program()));

    const QStringList& messages = row.messages;
    // The number is checked first: it keeps the loop below from reading past the boxes that
    // opened, and it catches a box too many.
    QCOMPARE(boxes().count(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const Desktop::MessageBoxRequest& box = boxes().boxes()[i];
        if (messages[i] == kFailure) {
            // A write that failed says so, naming the file, with the error icon.
            QVERIFY2(box.text.contains(QStringLiteral("VBdata\\試作処方.txt")), qPrintable(box.text));
            QCOMPARE(box.style.icon, Desktop::Icon::Critical);
            continue;
        }
        QCOMPARE(box.text, messages[i]);
        if (box.text.endsWith(kDeleteSuffix)) {
            QCOMPARE(box.style, (Desktop::BoxStyle{Desktop::Buttons::OkCancel}));
            QCOMPARE(box.title, QStringLiteral("試作処方一覧"));
        } else if (box.text != BoxTexts::kFolderQuestion) {
            QCOMPARE(box.style, (Desktop::BoxStyle{}));
            QCOMPARE(box.title, Desktop::applicationTitle());
        }
    }

    QCOMPARE(samplesWidget()->isVisible(), row.listShown);
    if (row.listShown) {
        QCOMPARE(GuiTest::entries(samplesWidget()), row.entries);
    }
    QList<bool> hasElements;
    for (int slot = 1; slot <= 6; ++slot) {
        // A sample holds codes only, so elements are expected just where the catalogue knows the
        // code. Cite0903 gives true; Gone0703 gives five empty strings, which join to an empty
        // one, and so false.
        hasElements << !elementsOf(row.codes[slot - 1]).join(QString()).isEmpty();
    }
    CHECKED(verifySlots(row.codes, row.colours, hasElements));

    switch (row.fileAfter.state) {
        case FileAfter::Unchanged:
            QCOMPARE(program().readSamples(), before);
            break;
        case FileAfter::Missing:
            QVERIFY(!QFile::exists(program().samplePath()));
            break;
        case FileAfter::Folder:
            QVERIFY(QFileInfo(program().samplePath()).isDir());
            break;
        case FileAfter::Lines:
            // Compared as bytes, so the order of the lines, the encoding and the line ends count
            // as well as the names.
            QCOMPARE(program().readSamples(), TestProgram::sjisLines(row.fileAfter.lines));
            break;
    }
    // Whether there is a table is settled first; the number of rows means something only when
    // there is one.
    QCOMPARE(objects().samples.present(), row.rows.has_value());
    if (row.rows) {
        QCOMPARE(objects().samples.rowCount(), *row.rows);
    }
}

// Both files ending in the NUL bytes a power cut can leave after an append: no
// list offers an entry made of them, and the next sample goes right after the last
// line, the file as found kept in the backup folder.
void tst_Choice::tornEnds() {
    // Long enough to be mistaken for a line of its own if the reader did not drop it. Both files
    // get the same ending, so both readers are covered.
    const QByteArray run(35, '\0');
    program().writeBase(catalogueBytes() + run);
    const QStringList samples{TestProgram::sampleLine("Rose", {"Cite0903"}), TestProgram::sampleLine("Iris")};
    const QByteArray found = TestProgram::sjisLines(samples) + run;
    program().writeSamples(found);
    CHECKED(startPicking());
    // Still six: the NUL bytes must neither add an entry nor make the load fail.
    QCOMPARE(baseList()->model()->rowCount(), int(std::size(kCatalogue)));
    click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
    const QStringList names = GuiTest::entries(samplesWidget());
    QCOMPARE(names, (QStringList{"Iris", "Rose"}));

    // The blend has been empty since Start, so the new line holds a name and no codes. It must
    // follow Iris directly, with none of the NUL bytes left between them or after it.
    QVERIFY(objects().samples.save(QStringLiteral("Lily"), objects().blend).written());
    QCOMPARE(program().readSamples(),
             TestProgram::sjisLines(samples + QStringList{TestProgram::sampleLine("Lily")}));
    const QDir backups(program().dataFolder() + QStringLiteral("/backup"));
    const QStringList copies = backups.entryList({QStringLiteral("試作処方 *.txt")}, QDir::Files);
    // Exactly one copy, and below it the same bytes as were found, NUL bytes included: the backup
    // keeps the file from before the repair, not a tidied version.
    QCOMPARE(copies.size(), 1);
    QFile copy(backups.filePath(copies.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), found);

    // The register screen has a base list of its own, filled from the same file, and it must leave
    // out the NUL bytes too.
    click(screens(), Screen::Choice, QStringLiteral("cmdtoBaseAdd"));
    QVERIFY(screens().isVisible(Screen::BaseAdd));
    QCOMPARE(
        control<QListView>(screens(), Screen::BaseAdd, QStringLiteral("lstIchilan"))->model()->rowCount(),
        int(std::size(kCatalogue)));
}

QTEST_MAIN(tst_Choice)
#include "tst_choice.moc"
