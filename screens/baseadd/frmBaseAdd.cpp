/*
 * Builds the register screen from one table of controls and moves the user through the catalogue's
 * records. Form_Load has to succeed first, because it sets reading_, which moving, checking and
 * saving all go through. RecNo is the shared position: the arrow buttons and the list change it,
 * and boxes, counter and selection are then brought in line with it. Typed text passes from the
 * boxes to the reading in cmdAdd_Click, after its checks, and from the reading to the file in
 * cmdExit_Click.
 */
#include "screens/baseadd/frmBaseAdd.h"

#include "app/desktop/Fonts.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "app/desktop/Paint.h"
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/blend/Palette.h"
#include "data/catalogue/FieldRules.h"
#include "screens/Asking.h"
#include "screens/ScreenTexts.h"
#include "screens/Unwritten.h"
#include "screens/baseadd/BaseAddTexts.h"
#include "screens/baseadd/PaletteLegend.h"
#include "screens/baseadd/RegisterList.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Module1;

namespace {

const QString kNewRecord = QStringLiteral("/新規");
const Control::Font kBold{12, true};
constexpr int kSwatchPitch = 40;
constexpr int kSwatchSize = 33;
constexpr QPoint kLegendAt{104, 96};

// The swatches' tab stops: 17 to 31 for swatches 0 to 14, 34 for swatch 15.
int swatchTab(int swatch) {
    return swatch < kPaletteSize - 1 ? 17 + swatch : 34;
}

// Seven blanks and a two-digit number a group, one group under each swatch.
QString legendCaption() {
    QString legend;
    for (int i = 0; i < kPaletteSize; ++i) {
        // Numbers are padded with a zero, so 3 becomes "03" and each group is nine characters
        // long.
        legend += QStringLiteral("       %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return legend;
}

}  // namespace

// Labels without a font of their own use the screen's: the Gothic at 9 pt.
Layout frmBaseAdd::layout() {
    using Kind = Control::Kind;
    Layout rows;
    // Swatch 3 starts at x = 120 + 3 * 40 = 240; a pitch of 40 and a size of 33 leave a gap of 7
    // between neighbours.
    for (int i = 0; i < kPaletteSize; ++i) {
        rows.push_back({.name = QStringLiteral("Picture2_%1").arg(i),
                        .kind = Kind::Label,
                        .rect = {120 + kSwatchPitch * i, 56, kSwatchSize, kSwatchSize},
                        .tab = swatchTab(i),
                        .into = Picture2[static_cast<std::size_t>(i)]});
    }
    const QList<Control> labels = {
        {.name = "Label2",
         .kind = Kind::Label,
         .rect = {48, 96, 57, 17},
         .caption = "QBColor(i)",
         .fit = true},
        {.name = "Label3",
         .kind = Kind::Custom,
         .rect = {kLegendAt, QSize(649, 25)},
         .caption = legendCaption()},
        {.name = "Label4",
         .kind = Kind::Label,
         .rect = {56, 136, 89, 17},
         .caption = "Base Registerd",
         .fit = true},
        {.name = "lstIchilan",
         .kind = Kind::List,
         .rect = {24, 160, 129, 340},
         .font = kBold,
         .tab = 36,
         .spoken = "Registered Bases",
         .into = lstIchilan},
        {.name = "Label5",
         .kind = Kind::Label,
         .rect = {648, 144, 49, 25},
         .caption = "Rec. No.",
         .fit = true},
        {.name = "lblRec", .kind = Kind::Label, .rect = {656, 176, 65, 41}, .font = kBold, .into = lblRec},
        {.name = "Label6",
         .kind = Kind::Label,
         .rect = {296, 168, 129, 17},
         .caption = "*Base Code Standard",
         .fit = true},
        {.name = "Label7",
         .kind = Kind::Label,
         .rect = {336, 192, 193, 17},
         .caption = "Name(XXXX)+Color(00)+Number(00)",
         .fit = true},
        {.name = "Label1_0",
         .kind = Kind::Label,
         .rect = {248, 224, 97, 25},
         .caption = "Base Code",
         .font = kBold,
         .buddy = "txtBaseData_0",
         .into = Label1[0]},
    };
    rows.insert(rows.end(), labels.begin(), labels.end());
    // Starts at 1 because field 0, the base code, has its own place above the elements. Label i
    // sits 8 below the top of its box: for i = 1, the label is at y = 288 and the box at 280.
    for (int i = 1; i < kFieldCount; ++i) {
        rows.push_back({.name = QStringLiteral("Label1_%1").arg(i),
                        .kind = Kind::Label,
                        .rect = {160, 240 + 48 * i, 81, i == 2 ? 17 : 25},
                        .caption = QStringLiteral("Element %1").arg(i),
                        .font = kBold,
                        // "Element 1" fills its box: fonts measure differently elsewhere
                        .fit = true,
                        .buddy = QStringLiteral("txtBaseData_%1").arg(i),
                        .into = Label1[static_cast<std::size_t>(i)]});
    }
    rows.push_back({.name = "txtBaseData_0",
                    .kind = Kind::TextBox,
                    .rect = {360, 216, 153, 33},
                    .font = kBold,
                    .tab = 1,
                    .into = txtBaseData[0]});
    // The buddy names given to the labels above must match these names. The tab stops continue
    // from the code box's 1, so "Element 1" gets 2.
    for (int i = 1; i < kFieldCount; ++i) {
        rows.push_back({.name = QStringLiteral("txtBaseData_%1").arg(i),
                        .kind = Kind::TextBox,
                        .rect = {248, 232 + 48 * i, 337, 33},
                        .font = kBold,
                        .tab = 1 + i,
                        .into = txtBaseData[static_cast<std::size_t>(i)]});
    }
    const QList<Control> buttons = {
        {.name = "cmdRew",
         .kind = Kind::Button,
         .rect = {608, 232, 49, 49},
         .caption = "<<",
         .font = kBold,
         .back = {192, 192, 255},
         .tab = 15,
         .into = cmdRew},
        {.name = "cmdFF",
         .kind = Kind::Button,
         .rect = {680, 232, 49, 49},
         .caption = ">>",
         .font = kBold,
         .back = {192, 192, 255},
         .tab = 16,
         .into = cmdFF},
        {.name = "cmdAdd",
         .kind = Kind::Button,
         .rect = {608, 328, 121, 41},
         .caption = "Data Setting",
         .font = kBold,
         .back = {128, 255, 128},
         .tab = 12,
         .into = cmdAdd},
        {.name = "cmdModori",
         .kind = Kind::Button,
         .rect = {608, 392, 121, 41},
         .caption = "Back to Menu",
         .font = kBold,
         .back = {255, 255, 128},
         .tab = 35,
         .into = cmdModori},
        {.name = "cmdExit",
         .kind = Kind::Button,
         .rect = {608, 456, 121, 41},
         .caption = "Save and End",
         .font = kBold,
         .back = {255, 192, 128},
         .tab = 13,
         .into = cmdExit},
    };
    rows.insert(rows.end(), buttons.begin(), buttons.end());
    return rows;
}

frmBaseAdd::frmBaseAdd(Shell& shell, BaseCatalogue& catalogue)
    : Form(shell, QStringLiteral("frmBaseAdd"), QStringLiteral("Base Register")), catalogue_(catalogue) {
    setFont(Desktop::gothic(9, false));
    // Has to run before the rest of the constructor, since the control members named in the table
    // are null until then. The legend takes its first centre in its own coordinates: 120 + 16.5 -
    // 104 = 32.5.
    build(layout(), [](const Control& row) -> QWidget* {
        if (row.name != u"Label3") {
            return nullptr;
        }
        // Each number centred under its swatch, whatever the font's blanks measure.
        return new PaletteLegend(row.caption, 120 + kSwatchSize / 2.0 - kLegendAt.x(), kSwatchPitch, nullptr);
    });
    for (int i = 0; i < kPaletteSize; ++i) {
        Picture2[i]->setAccessibleName(BaseAddTexts::swatchName(i));
    }
    entries = new RegisterList(catalogue, this);
    // The view gets its selection model for these entries here, so the connection to
    // selectionChanged further down has to come after this line.
    lstIchilan->setModel(entries);
    // The code box first in the tab order, so it holds the focus when the screen opens.
    txtBaseData[0]->setFocus();

    onClick(cmdFF, &frmBaseAdd::cmdFF_Click);
    onClick(cmdRew, &frmBaseAdd::cmdRew_Click);
    onClick(cmdAdd, &frmBaseAdd::cmdAdd_Click);
    onClick(cmdModori, &frmBaseAdd::cmdModori_Click);
    onClick(cmdExit, &frmBaseAdd::cmdExit_Click);
    // A choice by keyboard or mouse changes the selection; a click on the entry
    // already selected chooses it again (and so discards typed text, like any move).
    const auto choose = [this] {
        // The flag is set while the screen itself moves the selection. A mouse click on another
        // entry raises both signals below, so the handler then runs twice and shows the same
        // record again.
        if (!selectingQuietly) {
            runGuarded(lstIchilan->objectName(), "Click", [this] { lstIchilan_Click(); });
        }
    };
    connect(lstIchilan->selectionModel(), &QItemSelectionModel::selectionChanged, this, choose);
    connect(lstIchilan, &QListView::clicked, this, choose);
}

int frmBaseAdd::RecCount() const {
    return reading_->recordCount();
}

frmBaseAdd::Load frmBaseAdd::Form_Load() {
    for (int i = 0; i < kPaletteSize; ++i) {
        Desktop::paintLabel(Picture2[i], QColor::fromRgb(QBColor(i)));
    }

    const FileRead read =
        withAnswers(*this, [this](const Consent& consent) { return catalogue_.loadForRegister(consent); });
    // A missing file is let through like a loaded one; every other status refuses to open the
    // screen.
    if (read.status != FileRead::Status::Loaded && read.status != FileRead::Status::Missing) {
        // Never open onto a catalogue that could not be read: saving would overwrite it with less.
        box(read.message, {.icon = Desktop::Icon::Critical});
        return Load::Refused;
    }
    // Fetched only after the load, because the load decides which reading the catalogue holds.
    // RecCount() below already reads through this pointer.
    reading_ = catalogue_.forRegister();

    RecNo = 1;
    // With no records, RecNo 1 is already the new-record position, so there is nothing to select
    // or show and the boxes start empty.
    if (RecCount() == 0) {
        ClearRecord();
        setCounter();
        return Load::Done;
    }
    // The selection is made quietly and fills no boxes, which is why ShowRecord() follows.
    selectEntry(0);
    ShowRecord();
    setCounter();
    return Load::Done;
}

// The reading counts fields from 1 and the boxes count from 0, so txtBaseData[0] shows field 1.
// RecNo must belong to an existing record; callers at the new-record position use ClearRecord()
// instead.
void frmBaseAdd::ShowRecord() {
    for (int i = 0; i < kFieldCount; ++i) {
        txtBaseData[i]->setText(reading_->BaseData(i + 1, RecNo));
    }
}

// Replaces a record that already exists. A record at the new-record position goes through
// addRecord() in cmdAdd_Click.
void frmBaseAdd::StoreRecord() {
    reading_->setRecord(RecNo, boxes());
}

BaseRecord frmBaseAdd::boxes() const {
    BaseRecord fields;
    for (int i = 0; i < kFieldCount; ++i) {
        // Box 0 goes to fields[1], the same shift as in ShowRecord(). Element 0 of the record is
        // not filled here.
        fields[static_cast<std::size_t>(i) + 1] = txtBaseData[i]->text();
    }
    return fields;
}

// Empties the boxes only; the table keeps its records.
void frmBaseAdd::ClearRecord() {
    for (QLineEdit* box : txtBaseData) {
        box->clear();
    }
}

void frmBaseAdd::setCounter() {
    // With 12 records, record 3 shows "3/12" and the new-record position shows "13/新規". The count
    // must therefore be up to date before this is called.
    lblRec->setText(RecNo > RecCount() ? QString::number(RecNo) + kNewRecord
                                       : QStringLiteral("%1/%2").arg(RecNo).arg(RecCount()));
    // Long record numbers of a large catalogue shrink rather than lose their digits.
    fitCaption(lblRec, fontOf(kBold));
}

void frmBaseAdd::selectEntry(int position) {
    // Puts the flag back to its earlier value on leaving the function. Without it, each move would
    // come back through lstIchilan_Click and fill the boxes a second time.
    const QScopedValueRollback quiet(selectingQuietly, true);
    if (position < 0) {
        lstIchilan->selectionModel()->clear();
    } else {
        lstIchilan->setCurrentIndex(entries->index(position, 0));
    }
}

void frmBaseAdd::cmdFF_Click() {
    // From the last of 4 records this steps to position 5 with empty boxes and no entry selected.
    // At position 5 neither branch applies, so RecNo cannot pass RecCount() + 1 and only the focus
    // moves. Text typed but not set is discarded by a move.
    if (RecNo == RecCount()) {
        ClearRecord();
        ++RecNo;
        setCounter();
        selectEntry(-1);
    } else if (RecNo < RecCount()) {
        ++RecNo;
        ShowRecord();
        setCounter();
        selectEntry(RecNo - 1);
    }
    txtBaseData[0]->setFocus();
}

void frmBaseAdd::cmdRew_Click() {
    // Also covers the empty catalogue, where RecNo stays 1, so the code below always has a record
    // to show. From the new-record position it steps back to the last record.
    if (RecNo == 1) {
        return;
    }
    --RecNo;
    ShowRecord();
    setCounter();
    selectEntry(RecNo - 1);
    txtBaseData[0]->setFocus();
}

void frmBaseAdd::lstIchilan_Click() {
    const QModelIndexList selected = lstIchilan->selectionModel()->selectedRows();
    // The selection can also change by becoming empty; the screen then keeps the record it shows.
    if (selected.isEmpty()) {
        return;
    }
    // The entry is already selected, so unlike the arrow buttons this does not call selectEntry().
    // Row 0 is record 1.
    RecNo = selected.first().row() + 1;
    ShowRecord();
    setCounter();
}

bool frmBaseAdd::BaseCodeError(const QString& code) {
    // Each refusal shows its own message and returns true; only None lets the code pass.
    switch (reading_->codeProblem(code, RecNo)) {
        case CodeProblem::Colour:
            box(BaseAddTexts::codeFormat());
            return true;
        case CodeProblem::Duplicate:
            box(BaseAddTexts::codeDuplicate());
            return true;
        case CodeProblem::None:
            break;
    }
    return false;
}

bool frmBaseAdd::boxesStorable() {
    const std::optional<Catalogue::FieldProblem> problem = Catalogue::firstFieldProblem(boxes());
    if (!problem) {
        return true;
    }
    // The problem's field counts from 1, as in boxes(): field 1 names Label1[0], "Base Code", and
    // field 3 names Label1[2], "Element 2". The message thus uses the caption the user sees beside
    // the box.
    const QString caption = Label1[static_cast<std::size_t>(problem->field) - 1]->text();
    switch (problem->kind) {
        case Catalogue::FieldProblem::Kind::Quote:
            box(BaseAddTexts::quoteInBox(caption));
            break;
        case Catalogue::FieldProblem::Kind::LineBreak:
            box(BaseAddTexts::lineBreakInBox(caption));
            break;
        case Catalogue::FieldProblem::Kind::Unstorable:
            box(BaseAddTexts::unstorableInBox(caption, Messages::describeCharacter(problem->character)));
            break;
    }
    return false;
}

void frmBaseAdd::cmdAdd_Click() {
    // The two checks answer in opposite senses: BaseCodeError() is true when refused,
    // boxesStorable() is true when accepted. The second runs only if the first passes, so a
    // refusal shows one message.
    if (BaseCodeError(txtBaseData[0]->text()) || !boxesStorable()) {
        return;  // refused and told; the typed texts stay for correction
    }
    // Decided before anything is added, since addRecord() raises the count. With 4 records and
    // RecNo 5, the counter goes from "5/新規" to "5/5". Replacing a record changes neither number,
    // so that branch leaves the counter alone.
    if (RecNo > RecCount()) {
        // The new record is the last: RecCount() is now RecNo.
        reading_->addRecord(boxes());
        setCounter();
    } else {
        StoreRecord();
    }
}

void frmBaseAdd::cmdExit_Click() {
    const Desktop::Answer answer =
        box(BaseAddTexts::saveQuestion(kBaseFile), {Desktop::Buttons::YesNoCancel, Desktop::Icon::Question},
            ScreenTexts::saveTitle());
    // No ends the program without writing; Cancel, or any answer other than Yes, falls to the next
    // test and keeps the screen open.
    if (answer == Desktop::Answer::No) {
        emit endRequested();
        return;
    }
    if (answer != Desktop::Answer::Yes) {
        return;
    }
    // Another program may have saved the catalogue after this screen read it: the
    // save asks before it replaces that version. Declined, nothing is written and the
    // screen stays, so its other changes can be seen by opening the screen again.
    const WriteResult saved =
        withAnswers(*this, [this](const Consent& consent) { return reading_->save(consent); });
    if (!saved.written()) {
        // The old file is as it was: stay with every change still in the table.
        tellUnwritten(*this, saved);
        return;
    }
    // Reached only once the file has been written, so a failed or declined save never ends the
    // program.
    emit endRequested();
}

void frmBaseAdd::cmdModori_Click() {
    // Goes back without a question and without saving; records set on this screen are not written
    // to the file here.
    emit menuRequested();
}

void frmBaseAdd::frameClosed() {
    // Closing the window asks the same question as "Save and End", so changes are not dropped
    // unasked.
    cmdExit_Click();
}
