// The register screen: its layout, stepping through records, entering and changing
// them, what "Save and End" writes (or keeps) and how the screen is left.
#include "data/Module1.h"
#include "data/blend/BaseTable.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "screens/Screens.h"
#include "screens/baseadd/frmBaseAdd.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HeldOpen.h"
#include "tests/support/ScreenStep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <utility>

using namespace Module1;

namespace {

// The opening sentence of the message. The rows put a * after it in place of the remaining text.
const QString kSaveFailed = QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。");
const QString kReadFailed = QStringLiteral("[VBdata\\ベース情報.txt] を読み込めません。");
const QString kNotConfirmed = QStringLiteral(
    "[VBdata\\ベース情報.txt] は書き込みましたが、ディスクに記録されたことを確かめられません。");

// A record as "code|element 1|...|element 5", trailing empty fields left off.
QString joined(QStringList fields) {
    // {"Rose0101", "Rose", "", "", "", "last"} gives "Rose0101|Rose||||last", since gaps in the
    // middle stay, and {"Cite0903", "", "", "", "", ""} gives "Cite0903". Six empty fields give an
    // empty text.
    while (!fields.isEmpty() && fields.constLast().isEmpty()) {
        fields.removeLast();
    }
    return fields.join(u'|');
}

// The file's bytes for records in the form that joined() gives: "Zeta0101|z1|z2" becomes the code
// Zeta0101 with the elements z1 and z2. A field may hold a comma but not a |, which would split
// it. No records give what sjisLines() makes of an empty list.
QByteArray catalogueBytes(const QStringList& records) {
    QStringList lines;
    for (const QString& record : records) {
        const QStringList fields = record.split(u'|');
        // first() is valid even for an empty record, because split() returns at least one part.
        lines << TestProgram::baseLine(fields.first(), fields.mid(1));
    }
    return TestProgram::sjisLines(lines);
}

// The register screen's own steps, beside the click on a button that every suite
// shares (click() below for this screen's buttons): named alone, or made by a
// function below.
enum class Action {
    // Made by the functions below.
    Press,
    Pick,
    Focus,
    Enter,
    OpenRegister,  // the cover comes up and its "Base Register" is clicked
    Down,          // the Down key in the list
    CloseWindow,   // from its frame
    // The file size limit imposed (at the catalogue's present size) or lifted.
    LimitFileSize,
    LiftFileSizeLimit,
    // The catalogue held open by another program (Windows), or let go.
    HoldCatalogue,
    ReleaseCatalogue,
    // The next sync of a file in the data folder fails (EIO), as on a failing disk.
    FailFileSync,
    // The next sync of the data folder itself fails, after the file was replaced (the
    // backup folder is made first, as by an earlier save: making it syncs the data folder too).
    FailFolderSync,
    SpoilCatalogue,  // a lead byte followed by a byte that cannot follow it: not code page 932
};
using Step = ScreenStep<Action>;
using Steps = QList<Step>;

// A mouse click on a button of the register screen.
Step click(const QString& button) {
    // Has no action, which is how run() knows it for a plain button click.
    return {Screen::BaseAdd, button};
}
// The button pressed without the mouse (the focus stays).
Step press(const QString& button) {
    // Used where a row checks the focus: a mouse click could move it to the button, so the focus
    // seen afterwards would not show what the screen did by itself.
    return {Action::Press, button};
}
// A mouse click on the list entry (from 0).
Step pick(int entry) {
    // Entries count from 0 and records from 1: pick(2) brings up record 3, "3/4" in a catalogue of
    // four.
    return {Action::Pick, {}, entry};
}
Step focus(const QString& control) {
    // Puts the focus somewhere other than the code box, so that a row can tell whether the screen
    // moved it back.
    return {Action::Focus, control};
}
// The text typed into txtBaseData(box).
Step enter(int box, const QString& text) {
    // Box 0 is the code and boxes 1 to 5 are the elements. The text replaces what the box held.
    return {Action::Enter, text, box};
}
QByteArray spoiledCatalogue() {
    // The lead byte 82 is followed by the closing quote (22), which is below the range of second
    // bytes. The first record is good, so a reader that stopped at the damage would still have
    // something to show. The same bytes are used to spoil the file and to check that it was left
    // alone.
    return catalogueBytes({"Zeta0101|z1"}) + "\"Alfa0202\",\"\x82\"\r\n";
}

// Why the steps cannot be taken on this system; null when they can.
const char* unavailable(const Steps& steps) {
    // Just these two actions depend on the system. The failing syncs are injected into the
    // program's own disk object and need no check.
    if (contains(steps, Action::LimitFileSize) && !FileSizeLimit::available()) {
        return FileSizeLimit::kUnavailable;
    }
    if (contains(steps, Action::HoldCatalogue) && !HeldOpen::available()) {
        return HeldOpen::kUnavailable;
    }
    return nullptr;
}

// Where the catalogue is when the register screen opens.
enum class CatalogueAt {
    File,      // Zeta0101 and Alfa0202
    NoFile,    // the data folder without it
    NoFolder,  // no data folder
    Blocked,   // a folder in the file's place
};

// A row of saveAndEnd: the steps up to "Save and End" and what they come to.
struct SaveRow {
    // The defaults let a row name just what matters to it: without .written the file must be
    // unchanged, and without .ends the program must still be running.
    CatalogueAt catalogue = CatalogueAt::File;
    Steps steps;
    // Taken by the boxes in order, so they run parallel to messages: the second answer goes to the
    // second box.
    Answers answers;
    QStringList messages;
    std::optional<QStringList> written;  // what the file holds afterwards; none: as it was
    // How often the program was told to end: 0 while the screen stays, 1 after a completed save or
    // No.
    int ends = 0;
    QStringList records;  // the table when the screen stays
};

}  // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace. Declaring Step
// is enough for the Steps columns, as Qt derives QList<Step> from it.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(SaveRow)

class tst_BaseAdd : public GuiFixture {
    Q_OBJECT
    frmBaseAdd* screen();
    template <class T>
    T* control(const QString& name);
    QLineEdit* box(int i);
    QListView* list();
    QString shownFields();
    QStringList entries();
    int selectedRow();
    QStringList table();
    // Takes the steps one by one, letting the events of each run before the next. The
    // size limit and the file held open go when the steps are done.
    void run(const Steps& steps, const TestProgram& program);

  private slots:
    void layout_data();
    void layout();
    void swatches();
    void legendUnderSwatches();
    void tabOrder();
    void counterOfALargeCatalogue();
    void records_data();
    void records();
    void saveAndEnd_data();
    void saveAndEnd();
    void unreadableCatalogue_data();
    void unreadableCatalogue();
};

// Asked for anew at each use instead of being kept: a row can leave the screen and open it again,
// and a stored pointer might then be out of date. Null has to be reckoned with when the screen did
// not open, hence the check in records().
frmBaseAdd* tst_BaseAdd::screen() {
    return screens().baseAdd();
}

// Looks below the register screen, so the screen must be loaded before this or one of the helpers
// built on it is called.
template <class T>
T* tst_BaseAdd::control(const QString& name) {
    return GuiTest::find<T>(screen(), name);
}

// Numbered as in the control names: 0 for the code, 1 to 5 for the elements.
QLineEdit* tst_BaseAdd::box(int i) {
    return control<QLineEdit>(QStringLiteral("txtBaseData_%1").arg(i));
}

QListView* tst_BaseAdd::list() {
    return control<QListView>(QStringLiteral("lstIchilan"));
}

// What the boxes show, which may differ from the stored record as long as "Data Setting" has not
// been clicked. Same form as table(), so the two can be held against the same texts.
QString tst_BaseAdd::shownFields() {
    QStringList texts;
    for (int i = 0; i < kFieldCount; ++i) {
        texts << box(i)->text();
    }
    return joined(texts);
}

QStringList tst_BaseAdd::entries() {
    return GuiTest::entries(list());
}

// Counts from 0, so it is one less than the record number; -1 when nothing is selected, as at the
// new position.
int tst_BaseAdd::selectedRow() {
    const QModelIndexList selected = list()->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// The records as the program holds them in memory, not as the file or the boxes show them. The
// register's reading must exist, as it is dereferenced without a check.
QStringList tst_BaseAdd::table() {
    QStringList records;
    const RegisterReading& reading = *objects().catalogue.forRegister();
    for (int record = 1; record <= reading.recordCount(); ++record) {
        QStringList fields;
        // Fields count from 1 here, while the boxes count from 0: field 1 is the text of
        // txtBaseData_0.
        for (int field = 1; field <= kFieldCount; ++field) {
            fields << reading.BaseData(field, record);
        }
        records << joined(fields);
    }
    return records;
}

void tst_BaseAdd::run(const Steps& steps, const TestProgram& program) {
    // Both are local, so they are undone even when a check in the middle of the steps returns
    // early.
    FileSizeLimit limit;
    std::optional<HeldOpen> holder;
    for (const Step& step : steps) {
        if (!step.action) {
            // The shared click that takes the screens, the screen and the button. The click()
            // above just makes a step and does nothing by itself.
            click(screens(), step.screen, step.text);
            continue;
        }
        switch (*step.action) {
            case Action::OpenRegister:
                // Starting is a step of its own, so the caller can put the files in place first;
                // the program must not be running yet.
                screens().start();
                GuiTest::click(screens().form(Screen::Cover), QStringLiteral("cmdToroku"));
                break;
            case Action::Press:
                // QPushButton::click() sends the button's signals without a mouse event, so the
                // focus stays where it was.
                control<QPushButton>(step.text)->click();
                break;
            case Action::Pick: {
                const QModelIndex entry = list()->model()->index(step.number, 0);
                // visualRect() is in the viewport's coordinates, so the click goes to the viewport
                // and not to the list. The entry has to be in view, which holds for the short
                // catalogues used with pick().
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(entry).center());
                break;
            }
            case Action::Down:
                // Moves on from the current entry, so a row picks one first: pick(2) and then Down
                // ends on entry 3, record 4.
                QTest::keyClick(list(), Qt::Key_Down);
                break;
            case Action::Focus:
                // Looked up as a plain QWidget, so any kind of control can be named.
                control<QWidget>(step.text)->setFocus();
                break;
            case Action::Enter:
                // Set as a whole instead of key by key, which also lets a line break reach the
                // box.
                box(step.number)->setText(step.text);
                break;
            case Action::CloseWindow:
                // Goes through the window's close event, as the button in its frame does.
                screen()->close();
                break;
            case Action::LimitFileSize:
                // The size is taken when the step runs. The edited catalogue of saveAndEnd has a
                // longer element and a third record, so it is larger than the file on disk and
                // cannot be written within the limit.
                QVERIFY(limit.impose(QFileInfo(program.basePath()).size()));
                break;
            case Action::LiftFileSizeLimit:
                limit.lift();
                break;
            case Action::HoldCatalogue:
                // Held from this step on, after the screen has read the file, so the save is what
                // meets the other program.
                holder.emplace(program.basePath());
                // Without a real hold the save would succeed and the row would fail for a
                // misleading reason.
                QVERIFY(holder->isHeld());
                break;
            case Action::ReleaseCatalogue:
                holder.reset();
                break;
            case Action::FailFileSync:
            case Action::FailFolderSync:
                // Done before the failure is queued, so that making the folder cannot use it up.
                // mkpath() also succeeds when the folder already exists.
                QVERIFY(QDir().mkpath(program.dataFolder() + QStringLiteral("/backup")));
                // The two actions differ just in the step that fails. With Sync the old file must
                // survive; with SyncFolder the new one is already in place.
                objects().disk().injectFailure(
                    *step.action == Action::FailFileSync ? Storage::FileSystem::Step::Sync
                                                         : Storage::FileSystem::Step::SyncFolder,
                    Storage::FileSystem::codeFor(Storage::FileSystem::Cause::InputOutput),
                    QStringLiteral("VBdata"));
                break;
            case Action::SpoilCatalogue:
                // Overwrites the file while the program is running, so the damage is met at the
                // next read and not at the start.
                program.writeBase(spoiledCatalogue());
                break;
        }
        GuiTest::settle();
    }
}

// One row for each control: name, place, caption, font size in pixels and bold, then for some the
// colour and how many pixels the font may shrink.
void tst_BaseAdd::layout_data() {
    QTest::addColumn<GuiTest::ControlRow>("control");

    // Captions in the screen's 9 pt (12 pixels) may be drawn up to 2 pixels smaller to fit.
    QString legend;
    // Seven blanks before each two-digit number: "       00       01" and so on up to 15.
    // legendUnderSwatches() checks that this spacing puts the numbers under the swatches.
    for (int i = 0; i < 16; ++i) {
        legend += QStringLiteral("       ") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    QList<GuiTest::ControlRow> rows = {
        {"Label2", {48, 96, 57, 17}, "QBColor(i)", 12, false, {}, 2},
        {"Label3", {104, 96, 649, 25}, legend, 12, false, {}, 2},
        {"Label4", {56, 136, 89, 17}, "Base Registerd", 12, false, {}, 2},
        {"lstIchilan", {24, 160, 129, 340}, {}, 16, true},
        {"Label5", {648, 144, 49, 25}, "Rec. No.", 12, false, {}, 2},
        {"lblRec", {656, 176, 65, 41}, "1/新規", 16, true},
        {"Label6", {296, 168, 129, 17}, "*Base Code Standard", 12, false, {}, 2},
        {"Label7", {336, 192, 193, 17}, "Name(XXXX)+Color(00)+Number(00)", 12, false, {}, 2},
        {"Label1_0", {248, 224, 97, 25}, "Base Code", 16, true},
        {"txtBaseData_0", {360, 216, 153, 33}, "", 16, true},
    };
    // The rows are 48 pixels apart and each box starts 8 pixels above its label: for i = 1 the
    // label is at 288 and the box at 280, for i = 5 they are at 480 and 472. The label of Element
    // 2 is 17 high where the others are 25.
    for (int i = 1; i <= 5; ++i) {
        const int y = 240 + 48 * i;
        rows.append({QStringLiteral("Label1_%1").arg(i),
                     {160, y, 81, i == 2 ? 17 : 25},
                     QStringLiteral("Element %1").arg(i),
                     16,
                     true,
                     {},
                     2});
        rows.append({QStringLiteral("txtBaseData_%1").arg(i), {248, y - 8, 337, 33}, "", 16, true});
    }
    rows += {
        {"cmdRew", {608, 232, 49, 49}, "<<", 16, true, {192, 192, 255}},
        {"cmdFF", {680, 232, 49, 49}, ">>", 16, true, {192, 192, 255}},
        {"cmdAdd", {608, 328, 121, 41}, "Data Setting", 16, true, {128, 255, 128}},
        {"cmdModori", {608, 392, 121, 41}, "Back to Menu", 16, true, {255, 255, 128}},
        {"cmdExit", {608, 456, 121, 41}, "Save and End", 16, true, {255, 192, 128}},
    };
    for (const GuiTest::ControlRow& row : rows) {
        // Named after the control, so a failure says which one is wrong.
        QTest::newRow(qPrintable(row.name)) << row;
    }
}

void tst_BaseAdd::layout() {
    QFETCH(GuiTest::ControlRow, control);

    QVERIFY(screens().load(Screen::BaseAdd));
    QCOMPARE(screen()->windowTitle(), QStringLiteral("Base Register"));
    // The area inside the window frame, as size() leaves the frame out.
    QCOMPARE(screen()->size(), QSize(792, 573));
    CHECKED(GuiTest::verifyControl(screen(), control));
}

void tst_BaseAdd::swatches() {
    QVERIFY(screens().load(Screen::BaseAdd));
    for (int i = 0; i < 16; ++i) {
        // 33 pixels square and 40 apart: the first starts at x = 120, the last at 720.
        auto* swatch = control<QLabel>(QStringLiteral("Picture2_%1").arg(i));
        QCOMPARE(swatch->geometry(), QRect(120 + 40 * i, 56, 33, 33));
        // Pixel (16, 16) is the middle of the 33 by 33 square, clear of any border.
        QCOMPARE(swatch->grab().toImage().pixelColor(16, 16), GuiTest::paletteColour(i));
    }
}

// Measures the drawn image, because the places of the numbers depend on the font and not just on
// the caption. It finds the left and right edge of each number and compares its middle with that
// of its swatch.
void tst_BaseAdd::legendUnderSwatches() {
    QVERIFY(screens().load(Screen::BaseAdd));
    auto* legend = control<QLabel>(QStringLiteral("Label3"));
    const QImage image = legend->grab().toImage();
    // Runs of columns holding ink, joined across the small gaps inside a number.
    QList<QPair<int, int>> numbers;
    // Larger than the limit of 6 below, so the first inked column always opens a run and last() is
    // not called on an empty list.
    int gap = 1000;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            // Darker than middle grey counts as ink, which leaves out the faint edges of smoothed
            // glyphs. The loop stops at the first such pixel in the column.
            ink = image.pixelColor(x, y).lightness() < 128;
        }
        if (!ink) {
            ++gap;
        } else {
            // More than 6 blank columns separate two numbers; fewer lie between the two digits of
            // one, whose run is then just extended.
            if (gap > 6) {
                numbers.append({x, x});
            }
            numbers.last().second = x;
            gap = 0;
        }
    }
    // Another count means that neighbours ran together or a number fell apart. It also guards the
    // indexing below.
    QCOMPARE(numbers.size(), 16);
    for (int i = 0; i < 16; ++i) {
        // Each number centred under its swatch, within the rounding of a glyph's ink.
        const double centre = legend->x() + (numbers[i].first + numbers[i].second) / 2.0;
        // The left edge of the swatch plus half its width of 33: 136.5 for the first and 736.5 for
        // the last.
        const double swatchCentre = 120 + 40 * i + 16.5;
        QVERIFY2(
            qAbs(centre - swatchCentre) <= 2,
            qPrintable(
                QStringLiteral("number %1 at %2, its swatch at %3").arg(i).arg(centre).arg(swatchCentre)));
    }
}

void tst_BaseAdd::tabOrder() {
    screens().show(Screen::BaseAdd);
    // The screen opens with the focus in the code box, which is also where the walk through the
    // tab stops begins.
    QCOMPARE(screen()->focusWidget(), box(0));

    // The order is not that of the layout: from the last element it goes to "Data Setting" and
    // "Save and End", then to << and >>, the swatches, "Back to Menu" and finally the list.
    QStringList expected{"txtBaseData_0", "txtBaseData_1", "txtBaseData_2", "txtBaseData_3", "txtBaseData_4",
                         "txtBaseData_5", "cmdAdd",        "cmdExit",       "cmdRew",        "cmdFF"};
    for (int i = 0; i < 16; ++i) {
        expected << QStringLiteral("Picture2_%1").arg(i);
    }
    expected << "cmdModori"
             << "lstIchilan";
    QCOMPARE(GuiTest::tabStops(screen(), box(0)), expected);
}

void tst_BaseAdd::counterOfALargeCatalogue() {
    // Past the 16-bit record numbers, and wide enough to overflow the counter's label at 12 pt.
    const int count = 40000;
    QStringList lines;
    for (int r = 1; r <= count; ++r) {
        // Five digits padded with zeros, then a fixed 0101: B000010101 up to B400000101, so no two
        // codes are alike.
        lines << TestProgram::baseLine(QStringLiteral("B%1").arg(r, 5, 10, QLatin1Char('0')) +
                                       QStringLiteral("0101"));
    }
    program().writeBase(TestProgram::sjisLines(lines));
    screens().show(Screen::BaseAdd);
    auto* counter = control<QLabel>(QStringLiteral("lblRec"));

    // Each move and the counter after it; the first: as the screen opened.
    enum class Move { None, LastEntry, Forward, Back };
    // 40000 is above 32767, the largest signed 16-bit number. >> from the last record leads to
    // position 40001, where 新規 takes the place of the total, and << returns to 40000.
    const QList<std::pair<Move, QString>> moves = {{Move::None, "1/40000"},
                                                   {Move::LastEntry, "40000/40000"},
                                                   {Move::Forward, "40001/新規"},
                                                   {Move::Back, "40000/40000"}};
    for (const auto& [move, text] : moves) {
        switch (move) {
            case Move::None:
                break;
            case Move::LastEntry:
                // The End key moves to the last entry without 40000 single steps or any scrolling
                // by the test.
                list()->setFocus();
                QTest::keyClick(list(), Qt::Key_End);
                break;
            case Move::Forward:
                GuiTest::click(screen(), QStringLiteral("cmdFF"));
                break;
            case Move::Back:
                GuiTest::click(screen(), QStringLiteral("cmdRew"));
                break;
        }
        QCOMPARE(counter->text(), text);
        // Measured in the font the label has at that moment, so it may shrink for a long text but
        // has to stay wide enough for it. Bold is checked after each move because setting a new
        // font could lose it.
        QVERIFY2(QFontMetricsF(counter->font()).horizontalAdvance(text) <= counter->width(),
                 qPrintable(text));
        QVERIFY(counter->font().bold());
    }
    // The last << also has to bring back the record itself, not just its number.
    QCOMPARE(shownFields(), QStringLiteral("B400000101"));
}

// Each row gives a catalogue and steps, then the whole state afterwards: counter, boxes, list,
// selection, focus and the records in memory. Checking them together shows where one is not
// updated along with the others.
void tst_BaseAdd::records_data() {
    QTest::addColumn<QStringList>("catalogue");  // records as "code|e1|..."; none: no file; {""}: 0 bytes
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("messages");  // each answered OK
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("shown");  // the six boxes as "code|e1|..."
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focus");  // empty: not checked
    QTest::addColumn<QStringList>("records");

    // Serves as an empty list in several columns: no file, no messages, no entries or no records.
    const QStringList none;
    const QStringList one{"Cite0903|Rose|Musk"};
    const QStringList oneEntry{"1  Cite0903"};
    const QStringList two{"Zeta0101|z1|z2", "Alfa0202|a1"};
    const QStringList twoEntries{"1  Zeta0101", "2  Alfa0202"};
    const QStringList four{"Zeta0101|z", "Alfa0202|a", "Musk0303|m", "Oud0404|o"};
    const QStringList fourEntries{"1  Zeta0101", "2  Alfa0202", "3  Musk0303", "4  Oud0404"};

    // Without records the screen stands at position 1, the new position, with nothing selected.
    QTest::newRow("empty catalogue") << none << Steps{Action::OpenRegister} << none << "1/新規"
                                     << "" << none << -1 << "txtBaseData_0" << none;
    // There is nowhere to go from the new position, so the typed text stays. The focus starts in
    // box 3 to show that >> brings it back to the code.
    QTest::newRow("empty catalogue: >> only moves the focus")
        << none << Steps{Action::OpenRegister, focus("txtBaseData_3"), enter(1, "typed"), press("cmdFF")}
        << none << "1/新規"
        << "|typed" << none << -1 << "txtBaseData_0" << none;
    // The counterpart of the row above: << at the first position does not even move the focus,
    // which stays in box 3.
    QTest::newRow("empty catalogue: << does nothing")
        << none << Steps{Action::OpenRegister, focus("txtBaseData_3"), enter(1, "typed"), press("cmdRew")}
        << none << "1/新規"
        << "|typed" << none << -1 << "txtBaseData_3" << none;
    QTest::newRow("empty code refused") << none << Steps{Action::OpenRegister, click("cmdAdd")}
                                        << QStringList{BoxTexts::kCodeFormat} << "1/新規"
                                        << "" << none << -1 << "" << none;
    QTest::newRow("empty file like a missing one")
        << QStringList{""} << Steps{Action::OpenRegister} << none << "1/新規"
        << "" << none << -1 << "" << none;

    QTest::newRow("one record") << one << Steps{Action::OpenRegister} << none << "1/1"
                                << "Cite0903|Rose|Musk" << oneEntry << 0 << "txtBaseData_0" << one;
    // >> from the last record goes one past it: the boxes are emptied and the list selection is
    // cleared.
    QTest::newRow("one record, >>") << one
                                    << Steps{Action::OpenRegister, focus("txtBaseData_3"), press("cmdFF")}
                                    << none << "2/新規"
                                    << "" << oneEntry << -1 << "txtBaseData_0" << one;
    // A second >> stays at the new position and keeps what was typed there.
    QTest::newRow("one record, >>, >>")
        << one << Steps{Action::OpenRegister, click("cmdFF"), enter(2, "typed"), click("cmdFF")} << none
        << "2/新規"
        << "||typed" << oneEntry << -1 << "txtBaseData_0" << one;
    // A single << is enough to return to record 1, so the second >> did not count the position up
    // to 3.
    QTest::newRow("one record, >>, >>, <<")
        << one
        << Steps{Action::OpenRegister, click("cmdFF"), click("cmdFF"), focus("txtBaseData_3"),
                 press("cmdRew")}
        << none << "1/1"
        << "Cite0903|Rose|Musk" << oneEntry << 0 << "txtBaseData_0" << one;
    // At the first record << is no move at all, so it does not reload the record over the typed
    // text, as a real move does.
    QTest::newRow("one record, << does nothing")
        << one << Steps{Action::OpenRegister, focus("txtBaseData_3"), enter(1, "typed"), press("cmdRew")}
        << none << "1/1"
        << "Cite0903|typed|Musk" << oneEntry << 0 << "txtBaseData_3" << one;

    // Boxes 2 to 4 stay empty, so that a gap in the middle of a record is stored too.
    const Steps append{Action::OpenRegister, click("cmdFF"),   enter(0, "Rose0101"),
                       enter(1, "Rose"),     enter(5, "last"), click("cmdAdd")};
    // The counter goes from the new position to "2/2", but the list selects nothing until the
    // record is reached by a move.
    QTest::newRow("append at the new position")
        << one << append << none << "2/2"
        << "Rose0101|Rose||||last" << QStringList{"1  Cite0903", "2  Rose0101"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101|Rose||||last"};
    // After the first "Data Setting" the screen stands on the stored record, so the second one
    // changes it instead of adding a third. Box 5 was not touched in between and keeps "last".
    QTest::newRow("second Data Setting replaces the new record")
        << one << append + Steps{enter(0, "Rose0102"), enter(1, "Jasmine"), click("cmdAdd")} << none << "2/2"
        << "Rose0102|Jasmine||||last" << QStringList{"1  Cite0903", "2  Rose0102"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0102|Jasmine||||last"};
    QTest::newRow("append to an empty catalogue")
        << none << Steps{Action::OpenRegister, enter(0, "Cite0903"), click("cmdAdd")} << none << "1/1"
        << "Cite0903" << oneEntry << -1 << "" << QStringList{"Cite0903"};
    // Going away and back selects entry 1, which adding the record alone did not do.
    QTest::newRow("appended record reached by <<, >>")
        << one << append + Steps{click("cmdRew"), click("cmdFF")} << none << "2/2"
        << "Rose0101|Rose||||last" << QStringList{"1  Cite0903", "2  Rose0101"} << 1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101|Rose||||last"};
    // The list shows the new code at the same place, and the selection and the record's position
    // stay as they were.
    QTest::newRow("changed code replaces list entry 0")
        << two << Steps{Action::OpenRegister, enter(0, "Cite1003"), enter(3, "e3"), click("cmdAdd")} << none
        << "1/2"
        << "Cite1003|z1|z2|e3" << QStringList{"1  Cite1003", "2  Alfa0202"} << 0 << ""
        << QStringList{"Cite1003|z1|z2|e3", "Alfa0202|a1"};
    // The code is unchanged and must not be refused as a duplicate of its own record.
    QTest::newRow("own code kept, elements changed")
        << two << Steps{Action::OpenRegister, click("cmdFF"), enter(1, "new"), click("cmdAdd")} << none
        << "2/2"
        << "Alfa0202|new" << twoEntries << 1 << "" << QStringList{"Zeta0101|z1|z2", "Alfa0202|new"};
    QTest::newRow("duplicate refused, typed text kept")
        << one
        << Steps{Action::OpenRegister, click("cmdFF"), enter(0, "Cite0903"), enter(1, "typed"),
                 click("cmdAdd")}
        << QStringList{BoxTexts::kCodeDuplicate} << "2/新規"
        << "Cite0903|typed" << oneEntry << -1 << "" << one;
    // "Rose01" equals no code, but it is part of "Rose0101": the check looks for the text inside
    // the entries and not for an equal code.
    QTest::newRow("code inside another entry refused")
        << QStringList{"Rose0101"}
        << Steps{Action::OpenRegister, click("cmdFF"), enter(0, "Rose01"), click("cmdAdd")}
        << QStringList{BoxTexts::kCodeDuplicate} << "2/新規"
        << "Rose01" << QStringList{"1  Rose0101"} << -1 << "" << QStringList{"Rose0101"};
    // The two digits after the name are the colour, and the swatches run from 00 to 15, so 16 is
    // the first value to be refused. The box keeps the refused code while the record stays
    // Zeta0101.
    QTest::newRow("colour refused on an existing record")
        << two << Steps{Action::OpenRegister, enter(0, "Zeta1601"), click("cmdAdd")}
        << QStringList{BoxTexts::kCodeFormat} << "1/2"
        << "Zeta1601|z1|z2" << twoEntries << 0 << "" << two;

    // Moving is not storing: without "Data Setting" the typed text is gone when the record is
    // shown again.
    QTest::newRow("typed text discarded by >>")
        << two << Steps{Action::OpenRegister, enter(1, "typed"), click("cmdFF"), click("cmdRew")} << none
        << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "" << two;
    QTest::newRow("typed text discarded by <<")
        << two
        << Steps{Action::OpenRegister, click("cmdFF"), enter(0, "Typed0101"), click("cmdRew"), click("cmdFF")}
        << none << "2/2"
        << "Alfa0202|a1" << twoEntries << 1 << "" << two;
    QTest::newRow("typed text discarded by a list choice")
        << two << Steps{Action::OpenRegister, enter(1, "typed"), pick(1), pick(0)} << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "lstIchilan" << two;
    // The selection does not change here, so a screen that listened just for changes of selection
    // would leave the typed text standing.
    QTest::newRow("typed text discarded by choosing the shown entry")
        << two << Steps{Action::OpenRegister, enter(1, "typed"), pick(0)} << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "lstIchilan" << two;
    // << leads to "2/2": the text at the new position did not become a record.
    QTest::newRow("typed text at the new position not stored")
        << two
        << Steps{Action::OpenRegister, click("cmdFF"), click("cmdFF"), enter(0, "Oud0404"), click("cmdRew")}
        << none << "2/2"
        << "Alfa0202|a1" << twoEntries << 1 << "" << two;

    QTest::newRow("choosing the third entry") << four << Steps{Action::OpenRegister, pick(2)} << none << "3/4"
                                              << "Musk0303|m" << fourEntries << 2 << "lstIchilan" << four;
    QTest::newRow("choosing by keyboard")
        << four << Steps{Action::OpenRegister, pick(2), Action::Down} << none << "4/4"
        << "Oud0404|o" << fourEntries << 3 << "lstIchilan" << four;
    // >> goes on from the record chosen in the list, 2 to 3, and takes the focus from the list to
    // the code box.
    QTest::newRow("list choice, then >> to the next")
        << four << Steps{Action::OpenRegister, pick(1), click("cmdFF")} << none << "3/4"
        << "Musk0303|m" << fourEntries << 2 << "txtBaseData_0" << four;
    // From position 5, the new one, << goes to record 4.
    QTest::newRow("<< from the new position shows the last record")
        << four
        << Steps{Action::OpenRegister, pick(3), click("cmdFF"), focus("txtBaseData_2"), press("cmdRew")}
        << none << "4/4"
        << "Oud0404|o" << fourEntries << 3 << "txtBaseData_0" << four;

    // Holds for both kinds of change, an altered record and an added one: opening the screen again
    // starts from the file, which was not written.
    QTest::newRow("Data Setting, Back to Menu, reopen: the change is gone")
        << two
        << Steps{Action::OpenRegister, enter(1, "changed"), click("cmdAdd"),    click("cmdFF"),
                 enter(0, "New0101"),  click("cmdAdd"),     click("cmdModori"), {Screen::Cover, "cmdToroku"}}
        << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "txtBaseData_0" << two;

    // Texts the catalogue file could not carry back as typed are refused before anything is stored.
    const Steps typedOne{Action::OpenRegister, click("cmdFF"), enter(0, "Rose0101")};
    // The message names the box by its label, so the box number has to match: box 2 is [Element
    // 2]. The screen stays at the new position with the typed text in place.
    QTest::newRow("double quote refused")
        << one << typedOne + Steps{enter(2, "say \"hi\""), click("cmdAdd")}
        << QStringList{"[Element 2] にダブルクォーテーション (\") は使えません。"} << "2/新規"
        << "Rose0101||say \"hi\"" << oneEntry << -1 << "" << one;
    QTest::newRow("double quote in the code refused")
        << one << Steps{Action::OpenRegister, click("cmdFF"), enter(0, "Ro\"e0101"), click("cmdAdd")}
        << QStringList{"[Base Code] にダブルクォーテーション (\") は使えません。"} << "2/新規"
        << "Ro\"e0101" << oneEntry << -1 << "" << one;
    QTest::newRow("line break refused") << one << typedOne + Steps{enter(5, "two\nlines"), click("cmdAdd")}
                                        << QStringList{"[Element 5] に改行は使えません。"} << "2/新規"
                                        << "Rose0101|||||two\nlines" << oneEntry << -1 << "" << one;
    QTest::newRow("character outside code page 932 refused and named")
        << one << typedOne + Steps{enter(1, "I ♥ musk"), click("cmdAdd")}
        << QStringList{"[Element 1] の “♥” (U+2665) はファイルに保存できない文字です。"} << "2/新規"
        << "Rose0101|I ♥ musk" << oneEntry << -1 << "" << one;
    // This character takes two UTF-16 units in a QString, so the check has to join them before
    // naming it. The row also covers a refusal on an existing record: the box keeps the character,
    // the record does not take it.
    QTest::newRow("character beyond the basic plane named whole")
        << one << Steps{Action::OpenRegister, enter(4, "\U0001F339"), click("cmdAdd")}
        << QStringList{"[Element 4] の “\U0001F339” (U+1F339) はファイルに保存できない文字です。"} << "1/1"
        << "Cite0903|Rose|Musk||\U0001F339" << oneEntry << 0 << "" << one;
    // The blanks at both ends of " a, b " have to be kept, and the comma must not split the field.
    // ① and ～ both exist in code page 932.
    QTest::newRow("comma, blanks and code page 932 characters accepted")
        << one << typedOne + Steps{enter(1, " a, b "), enter(2, "ローズ①～"), click("cmdAdd")} << none
        << "2/2"
        << "Rose0101| a, b |ローズ①～" << QStringList{"1  Cite0903", "2  Rose0101"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101| a, b |ローズ①～"};
}

// Runs a row of records_data() and compares the screen, the table in memory and the file.
void tst_BaseAdd::records() {
    QFETCH(QStringList, catalogue);
    QFETCH(Steps, steps);
    QFETCH(QStringList, messages);
    QFETCH(QString, counter);
    QFETCH(QString, shown);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, focus);
    QFETCH(QStringList, records);

    // Before any answer is queued: a skipped row leaves none unused.
    if (const char* reason = unavailable(steps)) {
        QSKIP(reason);
    }
    // Each expected message needs one OK.
    for (qsizetype i = 0; i < messages.size(); ++i) {
        boxes().answer(Desktop::Answer::Ok);
    }
    // Matches {""} as well, since a null and an empty QString compare equal. An empty list writes
    // no file at all.
    if (catalogue == QStringList{QString()}) {
        program().writeBase(QByteArray());
    } else if (!catalogue.isEmpty()) {
        program().writeBase(catalogueBytes(catalogue));
    }
    const QByteArray before = program().readBase();

    CHECKED(run(steps, program()));

    QVERIFY(screen());
    QCOMPARE(control<QLabel>(QStringLiteral("lblRec"))->text(), counter);
    QCOMPARE(shownFields(), shown);
    // this-> is needed because the fetched column of the same name hides the method.
    QCOMPARE(this->entries(), entries);
    QCOMPARE(selectedRow(), selected);
    if (!focus.isEmpty()) {
        // focusWidget() can be null, so this comes before its name is read.
        QVERIFY(screen()->focusWidget());
        QCOMPARE(screen()->focusWidget()->objectName(), focus);
    }
    QCOMPARE(table(), records);
    QCOMPARE(objects().catalogue.forRegister()->recordCount(), records.size());
    CHECKED(Checks::compareTexts(boxes().texts(), messages));
    // Refusals are plain messages: the default box style with the application's title.
    for (const auto& box : boxes().boxes()) {
        QCOMPARE(box.style, (Desktop::BoxStyle{}));
        QCOMPARE(box.title, Desktop::applicationTitle());
    }
    QCOMPARE(ending().count(), 0);
    QCOMPARE(program().readBase(), before);  // only "Save and End" writes
}

void tst_BaseAdd::saveAndEnd_data() {
    QTest::addColumn<SaveRow>("row");

    // What the steps in edit make of the two records that CatalogueAt::File writes: Alfa0202 has
    // its element replaced and Musk0303 is added, with a comma inside an element to try the
    // quoting. Keep the two and that file in step.
    const QStringList edited{"Zeta0101|z1|z2", "Alfa0202|changed", "Musk0303|m,1|m2"};
    const Steps edit{Action::OpenRegister, click("cmdFF"), enter(1, "changed"),
                     click("cmdAdd"),      click("cmdFF"), enter(0, "Musk0303"),
                     enter(1, "m,1"),      enter(2, "m2"), click("cmdAdd")};
    const Answers yes{Desktop::Answer::Yes};

    // No .written, so the file has to keep its old bytes while the table keeps the edits.
    QTest::newRow("Cancel leaves everything") << SaveRow{.catalogue = CatalogueAt::File,
                                                         .steps = edit + Steps{click("cmdExit")},
                                                         .answers = {Desktop::Answer::Cancel},
                                                         .messages = {BoxTexts::kSaveCatalogueQuestion},
                                                         .records = edited};
    QTest::newRow("No ends without writing") << SaveRow{.catalogue = CatalogueAt::File,
                                                        .steps = edit + Steps{click("cmdExit")},
                                                        .answers = {Desktop::Answer::No},
                                                        .messages = {BoxTexts::kSaveCatalogueQuestion},
                                                        .ends = 1};
    // Record 1 is chosen before saving, so the order written does not depend on the record being
    // shown.
    QTest::newRow("Yes writes in record order and ends")
        << SaveRow{.catalogue = CatalogueAt::File,
                   .steps = edit + Steps{pick(0), click("cmdExit")},
                   .answers = yes,
                   .messages = {BoxTexts::kSaveCatalogueQuestion},
                   .written = edited,
                   .ends = 1};
    // Musk0303 is stored and written, Oud0404 was just typed: saving takes the table, not the
    // boxes.
    QTest::newRow("text typed at the new position is not written") << SaveRow{
        .catalogue = CatalogueAt::File,
        .steps = edit + Steps{click("cmdFF"), enter(0, "Oud0404"), enter(1, "o"), click("cmdExit")},
        .answers = yes,
        .messages = {BoxTexts::kSaveCatalogueQuestion},
        .written = edited,
        .ends = 1};
    QTest::newRow("closing the window asks the same question")
        << SaveRow{.catalogue = CatalogueAt::File,
                   .steps = edit + Steps{Action::CloseWindow},
                   .answers = {Desktop::Answer::Cancel},
                   .messages = {BoxTexts::kSaveCatalogueQuestion},
                   .records = edited};
    // An empty list is not the same as no value: the file has to exist afterwards, with no records
    // in it.
    QTest::newRow("no records: an empty file") << SaveRow{.catalogue = CatalogueAt::NoFile,
                                                          .steps = {Action::OpenRegister, click("cmdExit")},
                                                          .answers = yes,
                                                          .messages = {BoxTexts::kSaveCatalogueQuestion},
                                                          .written = QStringList{},
                                                          .ends = 1};
    // Two questions in a row: Yes to saving, then Cancel to making the data folder. The second one
    // calls off the whole save, and the program goes on.
    QTest::newRow("data folder declined: nothing written, changes kept")
        << SaveRow{.catalogue = CatalogueAt::NoFolder,
                   .steps = {Action::OpenRegister, enter(0, "Cite0903"), click("cmdAdd"), click("cmdExit")},
                   .answers = {Desktop::Answer::Yes, Desktop::Answer::Cancel},
                   .messages = {BoxTexts::kSaveCatalogueQuestion, BoxTexts::kFolderQuestion},
                   .records = {"Cite0903"}};
    // The second "Save and End" starts from the first question again, and the record entered
    // before the refusal is still there to be written.
    QTest::newRow("data folder declined, then created") << SaveRow{
        .catalogue = CatalogueAt::NoFolder,
        .steps = {Action::OpenRegister, enter(0, "Cite0903"), click("cmdAdd"), click("cmdExit"),
                  click("cmdExit")},
        .answers = {Desktop::Answer::Yes, Desktop::Answer::Cancel, Desktop::Answer::Yes, Desktop::Answer::Ok},
        .messages = {BoxTexts::kSaveCatalogueQuestion, BoxTexts::kFolderQuestion,
                     BoxTexts::kSaveCatalogueQuestion, BoxTexts::kFolderQuestion},
        .written = QStringList{"Cite0903"},
        .ends = 1};
    // Opening the screen raises no message although a folder stands in the file's place; just the
    // save reports it.
    QTest::newRow("writing fails: a folder in the file's place")
        << SaveRow{.catalogue = CatalogueAt::Blocked,
                   .steps = {Action::OpenRegister, enter(0, "Cite0903"), click("cmdAdd"), click("cmdExit")},
                   .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveCatalogueQuestion, kSaveFailed + u'*'},
                   .records = {"Cite0903"}};
    QTest::newRow("writing fails: the disk is full, the old file stays")
        << SaveRow{.catalogue = CatalogueAt::File,
                   .steps = edit + Steps{Action::LimitFileSize, click("cmdExit")},
                   .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveCatalogueQuestion, kSaveFailed + u'*'},
                   .records = edited};
    // The new data could not be confirmed before the replace, so the old file has to stay.
    QTest::newRow("the sync to disk fails: the old file stays, the screen stays")
        << SaveRow{.catalogue = CatalogueAt::File,
                   .steps = edit + Steps{Action::FailFileSync, click("cmdExit")},
                   .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveCatalogueQuestion, kSaveFailed + u'*'},
                   .records = edited};
    // The one row with both .written and .records: the file already holds the new data, yet the
    // screen stays because the save could not be confirmed.
    QTest::newRow("the replace is not confirmed on disk: said so, the screen stays")
        << SaveRow{.catalogue = CatalogueAt::File,
                   .steps = edit + Steps{Action::FailFolderSync, click("cmdExit")},
                   .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveCatalogueQuestion, kNotConfirmed + u'*'},
                   .written = edited,
                   .records = edited};
    QTest::newRow("writing fails, then succeeds") << SaveRow{
        .catalogue = CatalogueAt::File,
        .steps = edit +
                 Steps{Action::LimitFileSize, click("cmdExit"), Action::LiftFileSizeLimit, click("cmdExit")},
        .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok, Desktop::Answer::Yes},
        .messages = {BoxTexts::kSaveCatalogueQuestion, kSaveFailed + u'*', BoxTexts::kSaveCatalogueQuestion},
        .written = edited,
        .ends = 1};
    // Here the message is spelled out further, as it has to say that nothing was written and what
    // the user can do. The row is skipped where a file cannot be held open.
    QTest::newRow("the catalogue open in another program: said so, saved once it is closed") << SaveRow{
        .catalogue = CatalogueAt::File,
        .steps =
            edit + Steps{Action::HoldCatalogue, click("cmdExit"), Action::ReleaseCatalogue, click("cmdExit")},
        .answers = {Desktop::Answer::Yes, Desktop::Answer::Ok, Desktop::Answer::Yes},
        .messages = {BoxTexts::kSaveCatalogueQuestion,
                     kSaveFailed +
                         QStringLiteral("ほかのプログラム（表計算ソフト、同期やバックアップのソフトなど）"
                                        "がこのファイルを開いています。\n"
                                        "何も書き込んでいません。元のファイルはそのまま残っています。\n"
                                        "そのプログラムでファイルを閉じるか、少し待ってから、"
                                        "もう一度やり直してください。\n*"),
                     BoxTexts::kSaveCatalogueQuestion},
        .written = edited,
        .ends = 1};
}

// Sets up the catalogue, takes the steps, then checks in turn the boxes, the ending, the file and,
// when the program goes on, the screen.
void tst_BaseAdd::saveAndEnd() {
    QFETCH(SaveRow, row);

    // Before any answer is queued: a skipped row leaves none unused.
    if (const char* reason = unavailable(row.steps)) {
        QSKIP(reason);
    }
    for (Desktop::Answer answer : row.answers) {
        boxes().answer(answer);
    }
    // Done before run(), because the first step of each row starts the program.
    switch (row.catalogue) {
        case CatalogueAt::File:
            // The steps in edit count on these two records in this order.
            program().writeBase(catalogueBytes({"Zeta0101|z1|z2", "Alfa0202|a1"}));
            break;
        case CatalogueAt::NoFile:
            program().makeDataFolder();
            break;
        case CatalogueAt::NoFolder:
            break;
        case CatalogueAt::Blocked:
            // Makes a folder under the file's own name, and the data folder above it.
            QVERIFY(QDir().mkpath(program().basePath()));
            break;
    }
    // True for a folder as well, so a blocked place counts as existing both before and after.
    const bool existed = QFileInfo::exists(program().basePath());
    const QByteArray before = program().readBase();

    CHECKED(run(row.steps, program()));

    CHECKED(Checks::compareTexts(boxes().texts(), row.messages));
    // An answer left over would mean that an expected box did not come up.
    QCOMPARE(boxes().pending(), 0);
    // Each row expects at least the save question, so after the comparison above there is a first
    // box.
    const Desktop::MessageBoxRequest& question = boxes().boxes().first();
    QCOMPARE(question.style, (Desktop::BoxStyle{Desktop::Buttons::YesNoCancel, Desktop::Icon::Question}));
    QCOMPARE(question.title, BoxTexts::kSaveTitle);
    QCOMPARE(ending().count(), row.ends);

    // Nothing may have been written: no file where there was none, no data folder made after it
    // was declined, the blocking folder still a folder, and the old bytes unchanged.
    if (!row.written) {
        QCOMPARE(QFileInfo::exists(program().basePath()), existed);
        QCOMPARE(QFileInfo(program().basePath()).isDir(), row.catalogue == CatalogueAt::Blocked);
        QCOMPARE(QFileInfo::exists(program().dataFolder()), row.catalogue != CatalogueAt::NoFolder);
        QCOMPARE(program().readBase(), before);
    } else {
        QVERIFY(QFileInfo(program().basePath()).isFile());
        // Compared byte for byte, so order, quoting and encoding are all covered.
        QCOMPARE(program().readBase(), catalogueBytes(*row.written));
    }
    if (row.ends == 0) {
        // The screen stays, with every change still in the table and on the screen.
        QVERIFY(screens().isVisible(Screen::BaseAdd));
        QCOMPARE(table(), row.records);
        // The list must have as many entries as there are records, so a failed save has not
        // emptied it.
        QCOMPARE(this->entries().size(), row.records.size());
    }
}

void tst_BaseAdd::unreadableCatalogue_data() {
    QTest::addColumn<Steps>("steps");
    // The cover is already open when the file is spoiled, so the register screen's own read is the
    // first to meet the damage.
    QTest::newRow("from the cover") << Steps{Action::SpoilCatalogue, {Screen::Cover, "cmdToroku"}};
    // The picking screen has to open on the good file first; the file is spoiled after that, on
    // the way to the register screen.
    QTest::newRow("from the picking screen")
        << Steps{{Screen::Cover, "cmdStart"}, Action::SpoilCatalogue, {Screen::Choice, "cmdtoBaseAdd"}};
}

// The register screen must refuse the file and return to the cover, whichever screen it was opened
// from.
void tst_BaseAdd::unreadableCatalogue() {
    QFETCH(Steps, steps);

    boxes().answer(Desktop::Answer::Ok);
    program().writeBase(catalogueBytes({"Zeta0101|z1"}));
    // Started here and not by a step, because the rows begin on the cover and do not use
    // OpenRegister.
    screens().start();
    CHECKED(run(steps, program()));

    CHECKED(Checks::compareTexts(boxes().texts(), {kReadFailed + u'*'}));
    QCOMPARE(boxes().last().style.icon, Desktop::Icon::Critical);
    // Neither working screen may remain: not the one that failed to open, nor the picking screen
    // that led to it.
    QVERIFY(!screens().isLoaded(Screen::BaseAdd));
    QVERIFY(!screens().isLoaded(Screen::Choice));
    QVERIFY(screens().isVisible(Screen::Cover));
    // The damaged file must stay as it was, so that what is still readable in it is not lost.
    QCOMPARE(program().readBase(), spoiledCatalogue());
    QCOMPARE(ending().count(), 0);
}

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_BaseAdd)
#include "tst_baseadd.moc"
