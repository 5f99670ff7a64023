// The recipe screen: its layout, the grid it fills from the blend, saving the
// blend under a recipe name, and the checklist "Print" hands to the printer or,
// without one, to a PDF file.
#include "app/desktop/FileDialog.h"
#include "app/desktop/Fonts.h"
#include "app/desktop/Paint.h"
#include "app/print/Printer.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/BaseCode.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "screens/Screens.h"
#include "screens/recipe/RecipePrintout.h"
#include "screens/recipe/frmRecipe.h"
#include "tests/screens/recipe/PdfText.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Module1;

namespace {

const QString kEmptyName = QStringLiteral("Recipe Name を入力して下さい！");
// No star at the end, so this text is compared whole. save also looks boxes up by it to check
// their style.
const QString kNameUnsafe = QStringLiteral("Recipe Name に「,」「\"」や改行は使えません！");
// Messages whose reason part depends on the system are matched by their start.
const QString kSampleFailure = QStringLiteral("[VBdata\\試作処方.txt] *");
const QString kNoPrinter = QStringLiteral("プリンタがないため印刷できません。*");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。*");
const QString kPdfFailed = QStringLiteral("PDF ファイルを保存できませんでした。*");

using BlendTexts = QList<QStringList>;  // per slot: code, then elements

// Finds a control by object name in the window passed in, so the same helper serves labels,
// buttons and the name box.
template <class T>
T* child(QWidget* window, const QString& name) {
    return GuiTest::find<T>(window, name);
}

QLineEdit* nameBox(QWidget* window) {
    return child<QLineEdit>(window, QStringLiteral("txtReceName"));
}

// What the printout gave the printer, per document: "font:…", "size:…", "line:…", "end".
struct Recorded {
    // One entry for each document that reached the printer, in order. Each entry is a flat list of
    // strings, so a whole printout is compared in one QCOMPARE.
    QList<QStringList> documents;
};

// Stands in for the default printer while it lives, recording each document.
class FakePrinter {
  public:
    // endFailure: the reason the job fails at its end; no printer at all when noPrinter is set.
    explicit FakePrinter(Shell& shell, QString endFailure = QString(), QString noPrinter = QString())
        : shell_(shell) {
        // setPrinterHandler hands back the handler it replaces, which is kept for the destructor.
        // The lambda captures this to reach recorded, so the shell must not call it after this
        // object is gone. The two reason strings are captured by value and outlive the
        // constructor's parameters.
        previous_ = shell.setPrinterHandler([this, endFailure, noPrinter](
                                                const Printer::Document& document) -> Printer::Result {
            // Returns before anything is recorded: without a printer no document counts as
            // received.
            if (!noPrinter.isEmpty()) {
                return {Printer::Outcome::NoPrinter, noPrinter};
            }
            // The order font, size, lines, end is the one asCalls builds. Change both together, or
            // every comparison of recorded documents fails.
            QStringList calls{QStringLiteral("font:") + document.fontName,
                              QStringLiteral("size:%1").arg(document.fontSize)};
            for (const QString& line : document.lines) {
                calls << QStringLiteral("line:") + line;
            }
            calls << QStringLiteral("end");
            // Recorded before the outcome is decided, so a job that fails at its end still leaves
            // its document here. printJobFails relies on that when it expects one document.
            recorded.documents.append(calls);
            return {endFailure.isEmpty() ? Printer::Outcome::Printed : Printer::Outcome::Failed, endFailure};
        });
    }
    // Puts the earlier handler back. The shell has to outlive this object, and two of these alive
    // at once must go in reverse order of creation, or the wrong handler stays installed.
    ~FakePrinter() { shell_.setPrinterHandler(std::move(previous_)); }
    // A copy would restore the handler a second time, and the installed lambda would still point
    // at the first object.
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;
    Recorded recorded;

  private:
    Shell& shell_;
    Shell::PrinterHandler previous_;
};

// The checklist as its fixed texts are made up: counted blanks, the figures, "□".
QStringList checklist(const QString& name, const BlendTexts& blend) {
    // Written out here instead of being taken from the production code, so the test has its own
    // idea of the figures. Single-digit element figures carry a leading blank to keep the column
    // two characters wide.
    const QStringList slotFigures = {"72", "60", "51", "45", "39", "33"};
    const QStringList elementFigures = {"47", "18", " 7", " 3", " 1"};
    // Starts with four empty lines, the top margin of the sheet.
    QStringList lines(4);
    lines << QString(19, u' ') + QStringLiteral("Recipe") + QString(4, u' ') + name;
    lines << QString() << QString();
    for (int s = 1; s <= 6; ++s) {
        // A blend shorter than six slots is filled up with empty ones. value() gives an empty
        // string past the end, so an unused slot still prints its label, its figure and five boxes
        // with nothing after them.
        const QStringList slot = s <= blend.size() ? blend[s - 1] : QStringList();
        lines << QString(6, u' ') + QStringLiteral("Base:%1").arg(s) + slot.value(0);
        lines << QString(10, u' ') + slotFigures[s - 1];
        for (int e = 1; e <= 5; ++e) {
            lines << QString(17, u' ') + elementFigures[e - 1] + QStringLiteral(" \u25A1 ") + slot.value(e);
        }
        // The two blank lines stand between slots only, not after the sixth. That gives 4 + 1 + 2
        // lines at the top, 6 × 7 for the slots and 5 × 2 between them, 59 in all.
        if (s < 6) {
            lines << QString() << QString();
        }
    }
    return lines;
}

// Turns plain lines into the form FakePrinter records, with the font and size the recipe screen is
// expected to ask for. The blank in the font name is the full-width one, U+3000.
QStringList asCalls(const QStringList& lines) {
    QStringList calls = {QStringLiteral("font:MS\u3000Pゴシック"), QStringLiteral("size:12")};
    for (const QString& line : lines) {
        calls << QStringLiteral("line:") + line;
    }
    calls << QStringLiteral("end");
    return calls;
}

// The sample file when "Save" is pressed.
enum class SampleFile {
    Text,            // the row's text, in code page 932
    None,            // the data folder without it
    NoFolder,        // no data folder
    Folder,          // a folder in its place
    NotCodePage932,  // bytes that are not code page 932
};

// A row of save: the sample file, the name typed, and what "Save" comes to.
struct SaveRow {
    SampleFile file = SampleFile::Text;
    QString text;            // Text: what the file holds
    bool syncFails = false;  // the file's sync to disk fails (EIO)
    QString name;
    // How often "Save" is clicked. Answers and messages cover all the clicks together, in order.
    int presses = 1;
    // Queued before the first click, one for each box expected. save fails when any are left over.
    Answers answers;
    QStringList messages;
    // Three cases: text means the file grows by exactly that, the default empty string means the
    // file stays byte for byte as it was, and nullopt means there must be no regular file at all.
    std::optional<QString> appended = QString();  // the lines added to the file; none: no file results
    std::optional<int> rows;                      // the sample table's rows afterwards; none: no table
    QString focus;                                // the control with the focus, empty when left open
};

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// be done at global scope. It lets SaveRow travel through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(SaveRow)

class tst_Recipe : public GuiFixture {
    Q_OBJECT
    void setBlend(const BlendTexts& blend);
    frmRecipe* openRecipe();

  private slots:
    void layout_data();
    void layout();
    void focusOrder();
    void grid_data();
    void grid();
    void enterMovesToSave();
    void save_data();
    void save();
    void nameBoxIsEmptyOnEveryVisit();
    void printedLines_data();
    void printedLines();
    void printTwiceLeavesEverythingAsItWas();
    void printJobFails();
    void noPrinter_data();
    void noPrinter();
    void pdfHoldsTheChecklist();
    void longDocumentGoesOnNewPages();
};

// Writes the blend straight into the shared objects, without going through the picking screen. The
// tests call it before openRecipe, so the screen opens on a blend that is already complete. Lists
// longer than the slots or elements the blend can hold are cut off.
void tst_Recipe::setBlend(const BlendTexts& blend) {
    objects().blend.clear();
    for (int s = 1; s <= blend.size() && s <= kSlotCount; ++s) {
        const QStringList& slot = blend[s - 1];
        // An empty list leaves the slot as clear() left it, so a row can skip a slot with {}.
        if (slot.isEmpty()) {
            continue;
        }
        objects().blend.slot(s).code = slot[0];
        // An empty code gets colour 0 and is not passed to slotColourOf.
        objects().blend.slot(s).colour = slot[0].isEmpty() ? 0 : slotColourOf(slot[0]);
        for (int e = 1; e < slot.size() && e <= kElementCount; ++e) {
            // Element 1 is slot[1], because slot[0] is the code. positionOf turns the element
            // number, counted from 1, into the index used by elements.
            objects().blend.slot(s).elements[positionOf(e)] = slot[e];
        }
    }
}

// Goes directly to the recipe screen, without the cover or the picking screen before it. The
// pointer belongs to screens(), so callers must not delete it.
frmRecipe* tst_Recipe::openRecipe() {
    screens().show(Screen::Recipe);
    return screens().recipe();
}

// The grid is sampled instead of listed in full. Columns are 120 pixels apart and rows 48:
// lblSeibun3_2 is at 48 + 2 × 120 = 288 and 120 + 2 × 48 = 216. Its first number is the slot
// counted from 1, the second the element counted from 0.
void tst_Recipe::layout_data() {
    QTest::addColumn<GuiTest::ControlRow>("control");

    // 0 pixels: the screen's default font. The grid's captions are those before the load.
    const QList<GuiTest::ControlRow> rows = {
        {"lblBaseHyoji_0", {56, 88, 97, 25}, "", 16, true},
        {"lblBaseHyoji_5", {656, 88, 97, 25}, "", 16, true},
        {"lblSeibun1_0", {48, 120, 113, 41}, "", 0, false},
        {"lblSeibun3_2", {288, 216, 113, 41}, "", 0, false},
        {"lblSeibun6_4", {648, 312, 113, 41}, "", 0, false},
        {"Label4", {120, 392, 105, 17}, "Measureing Ratio", 0, false},
        {"Label1", {72, 416, 65, 97}, "Column      47        18         7         3         1", 15, true},
        {"Label2", {144, 456, 233, 33}, "Row   72  60  51  45  39  33", 16, true},
        {"Label3", {456, 400, 81, 17}, "Recipe Name", 0, false},
        {"txtReceName", {432, 416, 113, 25}, "", 16, true},
        {"cmdSave", {432, 448, 113, 33}, "Save", 16, true, {255, 128, 255}},
        {"cmdtoChoice", {560, 464, 105, 33}, "to Picking", 16, true, {255, 255, 128}},
        {"cmdPrint", {432, 488, 113, 33}, "Print", 16, true, {128, 255, 255}},
        {"cmdEnd", {696, 456, 49, 49}, "End", 16, true, {255, 192, 128}},
    };
    // Each row is named after its control, so a failure says at once which control is out of
    // place.
    for (const GuiTest::ControlRow& row : rows) {
        QTest::newRow(qPrintable(row.name)) << row;
    }
}

void tst_Recipe::layout() {
    QFETCH(GuiTest::ControlRow, control);

    frmRecipe* recipe = openRecipe();
    QCOMPARE(recipe->windowTitle(), QStringLiteral("Recipe"));
    QCOMPARE(recipe->size(), QSize(792, 573));
    CHECKED(GuiTest::verifyControl(recipe, control));
    auto* widget = child<QWidget>(recipe, control.name);
    // Only labels are checked for refusing the focus. For the buttons and the name box the cast
    // gives null and the check is passed over; their order is the business of focusOrder.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    if (control.name == u"Label1") {
        QVERIFY(static_cast<QLabel*>(widget)->wordWrap());  // the figures run down the narrow box
    }
}

// Starts from the name box, which must have the focus on opening, and follows the tab key from
// there. A control that wrongly takes the focus shows up as an extra entry in the list.
void tst_Recipe::focusOrder() {
    frmRecipe* recipe = openRecipe();
    QCOMPARE(recipe->focusWidget(), nameBox(recipe));
    QCOMPARE(GuiTest::tabStops(recipe, nameBox(recipe)),
             (QStringList{"txtReceName", "cmdSave", "cmdtoChoice", "cmdPrint", "cmdEnd"}));
}

void tst_Recipe::grid_data() {
    QTest::addColumn<BlendTexts>("blend");
    QTest::addColumn<QList<QColor>>("colours");  // of each slot's column, slots 1 to 6

    // Expected for the cells of an empty slot as well as for a code that has no palette colour.
    const QColor black(0, 0, 0);
    // In these rows the two digits after the four letters go with the colour: 01 is dark blue, 09
    // blue, 10 lime, 14 yellow. The gap at slot 2 shows that slot 3 keeps its own column instead
    // of moving up.
    QTest::newRow("slots 1 and 3 only")
        << BlendTexts{{"Rose0101", "r1", "r2", "r3", "r4", "r5"},
                      {},
                      {"Cite0903", "c1", "c2", "c3", "c4", "c5"}}
        << QList<QColor>{{0, 0, 128}, black, {0, 0, 255}, black, black, black};
    // Elements 3 to 5 are not given, so their cells must be blank yet still lime.
    QTest::newRow("a base with two elements")
        << BlendTexts{{}, {"Lime1002", "l1", "l2"}}
        << QList<QColor>{black, {0, 255, 0}, black, black, black, black};
    // The two characters after the first four are "X9" here, not a number. The code itself must
    // still appear in the header.
    QTest::newRow("a code off the palette shows on black")
        << BlendTexts{{"Odd0X99", "o1"}} << QList<QColor>(6, black);
    // Six different colours, codes and elements, so two columns swapped by mistake cannot pass.
    QTest::newRow("all six slots") << BlendTexts{{"Aaaa0101", "a"}, {"Bbbb0202", "b"}, {"Cccc0303", "c"},
                                                 {"Dddd1404", "d"}, {"Eeee1505", "e"}, {"Ffff0706", "f"}}
                                   << QList<QColor>{{0, 0, 128},   {0, 128, 0},     {0, 128, 128},
                                                    {255, 255, 0}, {255, 255, 255}, {192, 192, 192}};
}

void tst_Recipe::grid() {
    QFETCH(BlendTexts, blend);
    QFETCH(QList<QColor>, colours);

    setBlend(blend);
    frmRecipe* recipe = openRecipe();
    for (int s = 1; s <= 6; ++s) {
        const QStringList slot = s <= blend.size() ? blend[s - 1] : QStringList();
        // Headers are numbered from 0 and the slots from 1, so slot 1 is lblBaseHyoji_0. The cells
        // below use the slot number itself, as in lblSeibun1_0.
        auto* header = child<QLabel>(recipe, QStringLiteral("lblBaseHyoji_%1").arg(s - 1));
        QCOMPARE(header->text(), slot.value(0));
        // The slot's colour belongs to the cells only; the header keeps the window's face colour
        // whatever code it shows.
        QCOMPARE(Desktop::labelColour(header), Desktop::buttonFace());
        // Every cell of a column carries its slot's colour, an empty slot's black included.
        for (int e = 1; e <= 5; ++e) {
            auto* cell = child<QLabel>(recipe, QStringLiteral("lblSeibun%1_%2").arg(s).arg(e - 1));
            QCOMPARE(cell->text(), slot.value(e));
            QCOMPARE(Desktop::labelColour(cell), colours[s - 1]);
        }
    }
}

// Return in the name box may only move the focus. No answer is queued for a message box, and
// neither the sample file nor its folder may appear, so a Return that also pressed "Save" would be
// noticed.
void tst_Recipe::enterMovesToSave() {
    setBlend({{"Rose0101"}});
    frmRecipe* recipe = openRecipe();
    QTest::keyClicks(nameBox(recipe), QStringLiteral("Rose"));
    QTest::keyClick(nameBox(recipe), Qt::Key_Return);
    QCOMPARE(recipe->focusWidget()->objectName(), QStringLiteral("cmdSave"));
    QCOMPARE(nameBox(recipe)->text(), QStringLiteral("Rose"));
    QVERIFY(!QFile::exists(program().samplePath()));
    QVERIFY(!QDir(program().dataFolder()).exists());
}

void tst_Recipe::save_data() {
    QTest::addColumn<SaveRow>("row");

    // A line already in the file: the name, then the codes of six slots, each in double quotes,
    // ended by CR LF.
    const QString rose = QStringLiteral("\"Rose\",\"Aaaa0101\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const Answers ok{Desktop::Answer::Ok};
    // The blend saved: slot 1 and slot 3.
    auto line = [](const QString& name) {
        // Only the codes are saved. The elements r1 and c1 that save puts in the blend do not
        // appear, and empty slots leave empty quotes so that every code keeps its place.
        return QStringLiteral("\"%1\",\"Rose0101\",\"\",\"Cite0903\",\"\",\"\",\"\"\r\n").arg(name);
    };
    // rows is left out, so the sample table must still be absent afterwards: the name is refused
    // before the file is loaded. The same holds for the two rows with refused characters.
    QTest::newRow("empty name") << SaveRow{
        .text = rose, .name = "", .answers = ok, .messages = {kEmptyName}, .focus = "txtReceName"};
    // Unlike the empty name this one needs the table, which therefore holds its one row
    // afterwards. The box comes in place of the save question, and the file does not change.
    QTest::newRow("name already saved") << SaveRow{.text = rose,
                                                   .name = "Rose",
                                                   .answers = ok,
                                                   .messages = {BoxTexts::kNameTaken},
                                                   .rows = 1,
                                                   .focus = "txtReceName"};
    // Names are compared with letter case: "rose" is accepted beside "Rose", and the table grows
    // from one row to two.
    QTest::newRow("same name in other letter case") << SaveRow{.text = rose,
                                                               .name = "rose",
                                                               .answers = ok,
                                                               .messages = {BoxTexts::kSaveSampleQuestion},
                                                               .appended = line("rose"),
                                                               .rows = 2,
                                                               .focus = "cmdtoChoice"};
    // Two blanks count as a name here and are saved untrimmed. Only a name of no characters is
    // refused as empty.
    QTest::newRow("name of blanks") << SaveRow{.text = rose,
                                               .name = "  ",
                                               .answers = ok,
                                               .messages = {BoxTexts::kSaveSampleQuestion},
                                               .appended = line("  "),
                                               .rows = 2,
                                               .focus = "cmdtoChoice"};
    QTest::newRow("full-width name") << SaveRow{.text = rose,
                                                .name = "ローズ　２",
                                                .answers = ok,
                                                .messages = {BoxTexts::kSaveSampleQuestion},
                                                .appended = line("ローズ　２"),
                                                .rows = 2,
                                                .focus = "cmdtoChoice"};
    QTest::newRow("comma refused") << SaveRow{
        .text = rose, .name = "Rose,2", .answers = ok, .messages = {kNameUnsafe}, .focus = "txtReceName"};
    QTest::newRow("double quote refused") << SaveRow{
        .text = rose, .name = "Rose \"2\"", .answers = ok, .messages = {kNameUnsafe}, .focus = "txtReceName"};
    // The table was loaded to look the name up, hence one row, but Cancel adds nothing to it or to
    // the file. The focus is left open.
    QTest::newRow("Cancel writes nothing") << SaveRow{.text = rose,
                                                      .name = "Lily",
                                                      .answers = {Desktop::Answer::Cancel},
                                                      .messages = {BoxTexts::kSaveSampleQuestion},
                                                      .rows = 1};
    // The first press adds Lily, making two rows. The second finds that row and answers with the
    // name-taken box, so the file gains one line, not two, and the focus ends in the name box.
    QTest::newRow("saving twice") << SaveRow{
        .text = rose,
        .name = "Lily",
        .presses = 2,
        .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
        .messages = {BoxTexts::kSaveSampleQuestion, BoxTexts::kNameTaken},
        .appended = line("Lily"),
        .rows = 2,
        .focus = "txtReceName"};
    QTest::newRow("no sample file yet") << SaveRow{.file = SampleFile::None,
                                                   .name = "Lily",
                                                   .answers = ok,
                                                   .messages = {BoxTexts::kSaveSampleQuestion},
                                                   .appended = line("Lily"),
                                                   .rows = 1,
                                                   .focus = "cmdtoChoice"};
    // The folder question follows the save question, so the two OKs answer them in that order. The
    // new file holds the one line and nothing before it.
    QTest::newRow("no data folder, created")
        << SaveRow{.file = SampleFile::NoFolder,
                   .name = "Lily",
                   .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveSampleQuestion, BoxTexts::kFolderQuestion},
                   .appended = line("Lily"),
                   .rows = 1,
                   .focus = "cmdtoChoice"};
    // Declining the folder ends the save without a further box. There is no folder, no file and no
    // table afterwards.
    QTest::newRow("no data folder, declined")
        << SaveRow{.file = SampleFile::NoFolder,
                   .name = "Lily",
                   .answers = {Desktop::Answer::Ok, Desktop::Answer::Cancel},
                   .messages = {BoxTexts::kSaveSampleQuestion, BoxTexts::kFolderQuestion},
                   .appended = std::nullopt};
    // The folder in the file's place does not stop the name check, so the save question still
    // comes first. The failure shows only on writing, and its box uses up the second OK.
    QTest::newRow("sample file cannot be written")
        << SaveRow{.file = SampleFile::Folder,
                   .name = "Lily",
                   .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveSampleQuestion, kSampleFailure},
                   .appended = std::nullopt};
    // Here the failure comes while the name is being looked up, before any question. The default
    // for appended demands that the unreadable bytes stay exactly as they were.
    QTest::newRow("sample file unreadable") << SaveRow{.file = SampleFile::NotCodePage932,
                                                       .name = "Lily",
                                                       .answers = ok,
                                                       .messages = {kSampleFailure},
                                                       .focus = "txtReceName"};
    // After a failed sync the file must hold its old bytes and the table its one old row, so the
    // two still agree.
    QTest::newRow("the sync to disk fails: nothing saved")
        << SaveRow{.text = rose,
                   .syncFails = true,
                   .name = "Lily",
                   .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveSampleQuestion, kSampleFailure},
                   .rows = 1};
    // Neither the é nor the sun sign exists in code page 932. The name passes the checks on typing
    // and fails when the line is written, after the question. Nothing may be saved with substitute
    // characters.
    QTest::newRow("name outside code page 932")
        << SaveRow{.text = rose,
                   .name = "Rosé\u2600",
                   .answers = {Desktop::Answer::Ok, Desktop::Answer::Ok},
                   .messages = {BoxTexts::kSaveSampleQuestion, kSampleFailure},
                   .rows = 1};
}

void tst_Recipe::save() {
    QFETCH(SaveRow, row);

    // Queued before the first click, because the boxes open and take their answers while the click
    // is being handled.
    for (Desktop::Answer answer : row.answers) {
        boxes().answer(answer);
    }
    // What the file holds beforehand. It stays empty where there is no file, so the check at the
    // end then expects the appended line alone.
    QByteArray bytes;
    switch (row.file) {
        case SampleFile::Text:
            bytes = TestProgram::sjis(row.text);
            program().writeSamples(bytes);
            break;
        case SampleFile::None:
            program().makeDataFolder();
            break;
        case SampleFile::NoFolder:
            break;
        case SampleFile::Folder:
            // mkpath also makes the data folder above it, which is why that folder is expected to
            // exist for this case further down.
            QVERIFY(QDir().mkpath(program().samplePath()));
            break;
        case SampleFile::NotCodePage932:
            // The text ends in a lone 0x82, the first half of a two-byte character, so it cannot
            // be decoded as code page 932.
            bytes = QByteArray("\"A\",\"B\"\r\n\x82");
            program().writeSamples(bytes);
            break;
    }
    if (row.syncFails) {
        // Armed before the click, so that the sync during the save is the step that reports the
        // input/output error.
        objects().disk().injectFailure(Storage::FileSystem::Step::Sync,
                                       Storage::FileSystem::codeFor(Storage::FileSystem::Cause::InputOutput));
    }
    const QString& name = row.name;
    setBlend({{"Rose0101", "r1"}, {}, {"Cite0903", "c1"}});
    frmRecipe* recipe = openRecipe();
    // setText puts the name in as it is, including characters that are awkward to send as key
    // presses.
    nameBox(recipe)->setText(name);
    for (int press = 0; press < row.presses; ++press) {
        GuiTest::click(recipe, "cmdSave");
    }

    CHECKED(Checks::compareTexts(boxes().texts(), row.messages));
    // An answer left in the queue would mean that a box expected by the row never opened.
    QCOMPARE(boxes().pending(), 0);
    for (const Desktop::MessageBoxRequest& box : boxes().boxes()) {
        if (box.text == BoxTexts::kSaveSampleQuestion) {
            QCOMPARE(box.style, (Desktop::BoxStyle{Desktop::Buttons::OkCancel, Desktop::Icon::Question}));
            QCOMPARE(box.title, BoxTexts::kSaveTitle);
        } else if (box.text == kEmptyName || box.text == BoxTexts::kNameTaken || box.text == kNameUnsafe) {
            QCOMPARE(box.style, (Desktop::BoxStyle{}));
            QCOMPARE(box.title, Desktop::applicationTitle());
        } else if (box.text != BoxTexts::kFolderQuestion) {
            // Whatever is neither a question nor a refusal of the name must be a failure report.
            // The folder question is passed over here; its style is not checked in this test.
            QCOMPARE(box.style.icon, Desktop::Icon::Critical);
        }
    }
    if (!row.appended) {
        QVERIFY(!QFileInfo(program().samplePath()).isFile());
        // With a folder in the file's place the data folder exists, made by the test itself. Where
        // the user declined to create it, it must not.
        QCOMPARE(QDir(program().dataFolder()).exists(), row.file == SampleFile::Folder);
    } else {
        // Compares the whole file, not just its end. For Lily on the file with Rose that is the
        // old bytes followed by one new line; with an empty appended it proves that nothing was
        // touched.
        QCOMPARE(program().readSamples(), bytes + TestProgram::sjis(*row.appended));
    }
    QCOMPARE(objects().samples.present(), row.rows.has_value());
    if (row.rows) {
        QCOMPARE(objects().samples.rowCount(), *row.rows);
    }
    // The last row is inspected only when this save added one. Otherwise it would be an older row,
    // such as Rose, and the comparisons with the typed name would be wrong.
    if (row.rows.value_or(0) > 0 && row.appended && !row.appended->isEmpty()) {
        // Table rows count from 1, so the row count is also the number of the last row. In the row
        // itself, index 0 is the name and index s the code of slot s.
        const SampleRow last = objects().samples.table().row(*row.rows);
        QCOMPARE(last[0], name);
        QCOMPARE(last[1], QStringLiteral("Rose0101"));
        QCOMPARE(last[3], QStringLiteral("Cite0903"));
    }
    if (!row.focus.isEmpty()) {
        QCOMPARE(recipe->focusWidget()->objectName(), row.focus);
    }
    QCOMPARE(nameBox(recipe)->text(), name);  // the name stays in the box
    // Saving must leave the blend alone, whatever the outcome.
    QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Cite0903"));
}

void tst_Recipe::nameBoxIsEmptyOnEveryVisit() {
    program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Rose0101", {"r1"})}));
    setBlend({{"Rose0101", "r1"}});
    nameBox(openRecipe())->setText(QStringLiteral("Rose"));
    // Leaves and returns through the screens' own buttons, as a user would, so what happens on a
    // real change of screen is included.
    GuiTest::click(screens().recipe(), "cmdtoChoice");
    GuiTest::settle();
    QVERIFY(screens().isVisible(Screen::Choice));
    GuiTest::click(screens().form(Screen::Choice), "cmdtoRecepi");
    GuiTest::settle();
    QVERIFY(screens().isVisible(Screen::Recipe));
    // The Rose typed on the first visit must be gone, and the focus must be back where it is on a
    // first opening.
    QCOMPARE(nameBox(screens().recipe())->text(), QString());
    QCOMPARE(screens().recipe()->focusWidget(), nameBox(screens().recipe()));
}

void tst_Recipe::printedLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<BlendTexts>("blend");

    // Printing has no demand on the name: the heading is printed with nothing after it and no box
    // appears. Slot 1 is empty, so its lines must still be there above those of slot 2.
    QTest::newRow("empty name") << "" << BlendTexts{{}, {"Lime1002", "l1", "l2", "l3", "l4", "l5"}};
    QTest::newRow("only slot 1") << "Rose"
                                 << BlendTexts{{"Cite0903", "ベルガモット", "c2", "c3", "c4", "c5"}};
    QTest::newRow("a base with three elements")
        << "ローズ 試作"
        << BlendTexts{{"Rose0101", "r1"}, {"Mint1101", "m1", "m2", "m3"}, {}, {}, {}, {"Rose0101", "r1"}};
    // Leading, double and trailing blanks must come through untouched. This is checked on the
    // lines given to the printer, because PdfText::compare treats a run of blanks as one.
    QTest::newRow("blanks kept") << "  two  blanks " << BlendTexts{{" Odd 0101 ", "  e1 "}};
}

void tst_Recipe::printedLines() {
    QFETCH(QString, name);
    QFETCH(BlendTexts, blend);

    FakePrinter printer(shell());
    setBlend(blend);
    frmRecipe* recipe = openRecipe();
    nameBox(recipe)->setText(name);
    GuiTest::click(recipe, "cmdPrint");

    const QStringList expected = checklist(name, blend);
    // Guards the helper itself: a checklist always has 59 lines, however few slots or elements are
    // filled.
    QCOMPARE(expected.size(), 59);
    // Checks the text on its own before the printer comes into it, so a failure here points at the
    // composed lines, and one further down at how they are handed over.
    QCOMPARE(RecipePrintout::lines(name, objects().blend), expected);
    QCOMPARE(printer.recorded.documents.size(), 1);
    QCOMPARE(printer.recorded.documents[0], asCalls(expected));
    QCOMPARE(boxes().count(), 0);
}

void tst_Recipe::printTwiceLeavesEverythingAsItWas() {
    FakePrinter printer(shell());
    const QByteArray samples = TestProgram::sjisLines({"\"Rose\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\""});
    program().writeSamples(samples);
    setBlend({{"Rose0101", "r1"}, {"Cite0903", "c1", "c2"}});
    // A copy, so a change made to the blend by printing shows in the comparison at the end.
    const Module1::Blend before = objects().blend;
    frmRecipe* recipe = openRecipe();
    nameBox(recipe)->setText(QStringLiteral("Rose"));  // a name already saved is no matter
    GuiTest::click(recipe, "cmdPrint");
    GuiTest::click(recipe, "cmdPrint");

    QCOMPARE(printer.recorded.documents.size(), 2);
    // The second printout must equal the first: nothing from one job may carry over into the next.
    QCOMPARE(printer.recorded.documents[0], printer.recorded.documents[1]);
    QCOMPARE(boxes().count(), 0);
    QCOMPARE(program().readSamples(), samples);
    QVERIFY(!objects().samples.present());  // the name was not even looked up
    QVERIFY(objects().blend == before);
    QCOMPARE(nameBox(recipe)->text(), QStringLiteral("Rose"));
    QCOMPARE(child<QLabel>(recipe, "lblBaseHyoji_1")->text(), QStringLiteral("Cite0903"));
    QVERIFY(screens().isVisible(Screen::Recipe));
}

// A printer that exists but fails is reported and that is all. The single expected message shows
// that no PDF is offered, unlike when there is no printer.
void tst_Recipe::printJobFails() {
    boxes().answer(Desktop::Answer::Ok);
    FakePrinter printer(shell(), QStringLiteral("the queue is stopped"));
    setBlend({{"Rose0101", "r1"}});
    frmRecipe* recipe = openRecipe();
    GuiTest::click(recipe, "cmdPrint");

    CHECKED(Checks::compareTexts(boxes().texts(), {kPrintFailed}));
    // The pattern above matches only the start of the message, so the printer's own reason is
    // looked for separately.
    QVERIFY(boxes().last().text.contains(QStringLiteral("the queue is stopped")));
    QCOMPARE(boxes().last().style.icon, Desktop::Icon::Critical);
    QCOMPARE(printer.recorded.documents.size(), 1);
    QVERIFY(!QDir(program().dataFolder()).exists());
    QCOMPARE(objects().blend.ChoiceCode(1), QStringLiteral("Rose0101"));
}

// Each row follows the path from the question through the file dialog to the file. proposed is the
// file name the dialog is to suggest, and written says whether a PDF must exist at the end.
void tst_Recipe::noPrinter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>(
        "chosen");  // the dialog's answer: a file name in the folder, "" Cancel, "-" not shown
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("written");

    const Answers ok{Desktop::Answer::Ok};
    QTest::newRow("Cancel") << "Rose" << Answers{Desktop::Answer::Cancel} << "-"
                            << "" << QStringList{kNoPrinter} << false;
    // An empty choice stands for Cancel in the dialog. It ends the matter quietly, with no second
    // box.
    QTest::newRow("OK, dialog cancelled") << "Rose" << ok << ""
                                          << "Rose.pdf" << QStringList{kNoPrinter} << false;
    QTest::newRow("OK, saved") << "Rose" << ok << "out.pdf"
                               << "Rose.pdf" << QStringList{kNoPrinter} << true;
    QTest::newRow("empty name proposes Recipe") << "" << ok << "out.pdf"
                                                << "Recipe.pdf" << QStringList{kNoPrinter} << true;
    // Blanks alone would make a useless file name, so they are treated like an empty name here,
    // although "Save" accepts them.
    QTest::newRow("name of blanks proposes Recipe") << "   " << ok << "out.pdf"
                                                    << "Recipe.pdf" << QStringList{kNoPrinter} << true;
    // Each slash becomes an underscore while the dots stay, so "../x/y" turns into one plain file
    // name with no folder part.
    QTest::newRow("a name cannot lead out of the folder") << "../x/y" << ok << "out.pdf"
                                                          << ".._x_y.pdf" << QStringList{kNoPrinter} << true;
    // The second OK closes the failure box that follows the attempt to write.
    QTest::newRow("file cannot be written")
        << "Rose" << Answers{Desktop::Answer::Ok, Desktop::Answer::Ok} << "dir"
        << "Rose.pdf" << QStringList{kNoPrinter, kPdfFailed} << false;
}

void tst_Recipe::noPrinter() {
    QFETCH(QString, name);
    QFETCH(Answers, answers);
    QFETCH(QString, chosen);
    QFETCH(QString, proposed);
    QFETCH(QStringList, messages);
    QFETCH(bool, written);

    for (Desktop::Answer answer : answers) {
        boxes().answer(answer);
    }
    FakePrinter printer(shell(), QString(), QStringLiteral("no default printer"));
    QTemporaryDir out;
    // Null both for a cancelled dialog and for one that must not open. Only the other rows name a
    // path in the temporary folder.
    const QString target = chosen.isEmpty() || chosen == u"-" ? QString() : out.filePath(chosen);
    // A folder already standing at the chosen path makes the write fail.
    if (chosen == u"dir") {
        QVERIFY(QDir().mkpath(target));
    }
    // "-": the PDF is declined before any dialog, which would take the answer.
    const NextFileName answer(shell(), chosen == u"-" ? QStringLiteral("unused") : target);
    setBlend({{"Rose0101", "r1"}});
    frmRecipe* recipe = openRecipe();
    nameBox(recipe)->setText(name);
    GuiTest::click(recipe, "cmdPrint");

    CHECKED(Checks::compareTexts(boxes().texts(), messages));
    QCOMPARE(boxes().pending(), 0);
    QCOMPARE(boxes().boxes()[0].style,
             (Desktop::BoxStyle{Desktop::Buttons::OkCancel, Desktop::Icon::Question}));
    QVERIFY(boxes().boxes()[0].text.contains(QStringLiteral("PDF")));
    if (chosen == u"-") {
        QCOMPARE(answer.proposed(), QString());  // no dialog
        QVERIFY(!answer.used());
    } else {
        QVERIFY(answer.used());
        // Only the file name is compared; which folder the dialog starts in is left open.
        QCOMPARE(QFileInfo(answer.proposed()).fileName(), proposed);
    }
    if (written) {
        QFile pdf(target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes. What the pages hold is read back in
        // pdfHoldsTheChecklist.
        QVERIFY(pdf.read(5) == "%PDF-");
    } else if (chosen == u"dir") {
        QVERIFY(QFileInfo(target).isDir());
    }
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), written ? 1 : 0);  // no stray temporary files
    // Printing to a file is no reason to create the data folder.
    QVERIFY(!QDir(program().dataFolder()).exists());
}

void tst_Recipe::pdfHoldsTheChecklist() {
    // Skipped instead of failed where the tools are not installed, because the result would say
    // nothing about the program.
    if (!PdfText::toolsAvailable()) {
        QSKIP("pdftotext and pdffonts (poppler-utils) are needed to read the PDF back");
    }
    boxes().answer(Desktop::Answer::Ok);
    FakePrinter printer(shell(), QString(), QStringLiteral("no default printer"));
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("checklist.pdf"));
    const NextFileName answer(shell(), target);
    // Japanese text, an empty slot between two filled ones and a slot with three elements, so the
    // empty boxes and the gaps are read back from the PDF too.
    const BlendTexts blend{
        {"Cite0903", "ベルガモット", "c2", "c3"}, {}, {"Rose0101", "r1", "r2", "r3", "r4", "r5"}};
    setBlend(blend);
    frmRecipe* recipe = openRecipe();
    nameBox(recipe)->setText(QStringLiteral("Rose 試作"));
    GuiTest::click(recipe, "cmdPrint");
    // Only the question about the PDF; a second box would be the report of a failed write.
    QCOMPARE(boxes().count(), 1);

    QString error;
    const QList<PdfText::Line> lines = PdfText::lines(target, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString difference = PdfText::compare(lines, checklist(QStringLiteral("Rose 試作"), blend));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QStringList fonts = PdfText::fonts(target);
    // filter matches part of a name, so a prefix on an embedded font's name does no harm. The list
    // must not be empty, because 0 matches out of 0 would otherwise pass.
    QVERIFY2(!fonts.isEmpty() && fonts.filter(QStringLiteral("IPAPGothic")).size() == fonts.size(),
             qPrintable(fonts.join(u' ')));
}

// Calls the PDF printer directly, without the screen, because a checklist has a fixed length and
// cannot be made long enough to test this.
void tst_Recipe::longDocumentGoesOnNewPages() {
    if (!PdfText::toolsAvailable()) {
        QSKIP("pdftotext and pdffonts (poppler-utils) are needed to read the PDF back");
    }
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("long.pdf"));
    // Three checklists' worth of lines, blank ones among them, cannot fit on one sheet.
    QStringList lines;
    for (int i = 0; i < 180; ++i) {
        lines << (i % 7 == 3 ? QString() : QStringLiteral("line %1").arg(i));
    }
    const Printer::Result written = Printer::printToPdf(
        {QString::fromUtf8(Desktop::kPrintFontFamily), 12, lines}, target, objects().writer);
    QVERIFY2(written.outcome == Printer::Outcome::Printed, qPrintable(written.reason));

    QString error;
    const QList<PdfText::Line> found = PdfText::lines(target, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The lines come page by page, so the last one is on the last page. Without a second page the
    // comparison below would not test a page break.
    QVERIFY(!found.isEmpty() && found.constLast().page >= 2);
    const QString difference = PdfText::compare(found, lines);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The class is defined in this source file, so the moc output has to be included after it; without
// that line the Q_OBJECT members would not link.
QTEST_MAIN(tst_Recipe)
#include "tst_recipe.moc"
