/*
 * Lets the user page through the base catalogue, edit one record at a time and save the file.
 * RecNo is the record on screen, counted from 1; RecCount() + 1 stands for a new record the
 * catalogue does not hold yet. A move fills the boxes from the catalogue and so drops typed text,
 * which reaches the catalogue through cmdAdd_Click and the file through cmdExit_Click. Form_Load
 * has to run before the handlers, as it reads the catalogue and sets RecNo.
 */
#include "screens/baseadd/frmBaseAdd.h"

#include "app/desktop/EntryList.h"
#include "app/desktop/Fonts.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "app/desktop/Paint.h"
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/Messages.h"
#include "data/blend/Palette.h"
#include "data/format/QuotedLines.h"
#include "screens/Asking.h"
#include "screens/ScreenTexts.h"
#include "screens/Screens.h"
#include "screens/Unwritten.h"
#include "screens/baseadd/BaseAddTexts.h"
#include "screens/baseadd/BaseCodeError.h"
#include "screens/baseadd/PaletteLegend.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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
        // PaletteLegend splits the caption at the blanks and places each number itself, so the
        // blanks only separate: 7 gives seven blanks and "07".
        legend += QStringLiteral("       %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return legend;
}

// Labels without a font of their own use the screen's: the Gothic at 9 pt.
Layout layoutTable() {
    using Kind = Control::Kind;
    Layout rows;
    for (int i = 0; i < kPaletteSize; ++i) {
        // Swatch 15 starts at 120 + 40 * 15 = 720 and ends at 753, the right edge of the legend as
        // well (104 + 649).
        rows.push_back({.name = QStringLiteral("Picture2_%1").arg(i),
                        .kind = Kind::Label,
                        .rect = {120 + kSwatchPitch * i, 56, kSwatchSize, kSwatchSize},
                        .tab = swatchTab(i)});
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
         .kind = Kind::Entries,
         .rect = {24, 160, 129, 340},
         .font = kBold,
         .tab = 36,
         .spoken = "Registered Bases"},
        {.name = "Label5",
         .kind = Kind::Label,
         .rect = {648, 144, 49, 25},
         .caption = "Rec. No.",
         .fit = true},
        {.name = "lblRec", .kind = Kind::Label, .rect = {656, 176, 65, 41}, .font = kBold},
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
         .buddy = "txtBaseData_0"},
    };
    rows.insert(rows.end(), labels.begin(), labels.end());
    // Starts at 1, as field 0 is the base code with rows of its own. Label and box share the step
    // of 48: element 1 has its label at 288 and its box at 280, so a change of the step belongs in
    // both loops.
    for (int i = 1; i < kFieldCount; ++i) {
        rows.push_back({.name = QStringLiteral("Label1_%1").arg(i),
                        .kind = Kind::Label,
                        .rect = {160, 240 + 48 * i, 81, i == 2 ? 17 : 25},
                        .caption = QStringLiteral("Element %1").arg(i),
                        .font = kBold,
                        // "Element 1" fills its box: fonts measure differently elsewhere
                        .fit = true,
                        .buddy = QStringLiteral("txtBaseData_%1").arg(i)});
    }
    rows.push_back({.name = "txtBaseData_0",
                    .kind = Kind::TextBox,
                    .rect = {360, 216, 153, 33},
                    .font = kBold,
                    .tab = 1});
    for (int i = 1; i < kFieldCount; ++i) {
        // The tab stops follow the code box's 1. A kFieldCount of 12 or more would give the last
        // box stop 12, which "Data Setting" holds.
        rows.push_back({.name = QStringLiteral("txtBaseData_%1").arg(i),
                        .kind = Kind::TextBox,
                        .rect = {248, 232 + 48 * i, 337, 33},
                        .font = kBold,
                        .tab = 1 + i});
    }
    const QList<Control> buttons = {
        {.name = "cmdRew",
         .kind = Kind::Button,
         .rect = {608, 232, 49, 49},
         .caption = "<<",
         .font = kBold,
         .back = {192, 192, 255},
         .tab = 15},
        {.name = "cmdFF",
         .kind = Kind::Button,
         .rect = {680, 232, 49, 49},
         .caption = ">>",
         .font = kBold,
         .back = {192, 192, 255},
         .tab = 16},
        {.name = "cmdAdd",
         .kind = Kind::Button,
         .rect = {608, 328, 121, 41},
         .caption = "Data Setting",
         .font = kBold,
         .back = {128, 255, 128},
         .tab = 12},
        {.name = "cmdModori",
         .kind = Kind::Button,
         .rect = {608, 392, 121, 41},
         .caption = "Back to Menu",
         .font = kBold,
         .back = {255, 255, 128},
         .tab = 35},
        {.name = "cmdExit",
         .kind = Kind::Button,
         .rect = {608, 456, 121, 41},
         .caption = "Save and End",
         .font = kBold,
         .back = {255, 192, 128},
         .tab = 13},
    };
    rows.insert(rows.end(), buttons.begin(), buttons.end());
    return rows;
}

}  // namespace

frmBaseAdd::frmBaseAdd(Screens& screens, BaseCatalogue& catalogue)
    : Form(QStringLiteral("frmBaseAdd"), QStringLiteral("Base Register")),
      screens_(screens),
      catalogue_(catalogue) {
    setFont(Desktop::gothic(9, false));
    // Label3 becomes a PaletteLegend. Its first centre counts from the legend's own left edge, not
    // the window's: 120 + 16.5 - 104 = 32.5.
    build(layoutTable(), [](const Control& row) -> QWidget* {
        if (row.name != u"Label3") {
            return nullptr;
        }
        // Each number centred under its swatch, whatever the font's blanks measure.
        return new PaletteLegend(row.caption, 120 + kSwatchSize / 2.0 - kLegendAt.x(), kSwatchPitch, nullptr);
    });
    // The widgets are looked up by the names layoutTable gives them, so a row renamed there must
    // be renamed here and in the onClick calls too.
    for (int i = 0; i < kPaletteSize; ++i) {
        Picture2[i] = control<QLabel>(QStringLiteral("Picture2_%1").arg(i));
        Picture2[i]->setAccessibleName(BaseAddTexts::swatchName(i));
        Picture2[i]->setAccessibleDescription(BaseAddTexts::swatchDescription(i));
    }
    for (int i = 0; i < kFieldCount; ++i) {
        Label1[i] = control<QLabel>(QStringLiteral("Label1_%1").arg(i));
        txtBaseData[i] = control<QLineEdit>(QStringLiteral("txtBaseData_%1").arg(i));
    }
    lstIchilan = control<QListView>(QStringLiteral("lstIchilan"));
    // The cast is unchecked: it relies on the list's model being a Desktop::EntryList.
    entries = static_cast<Desktop::EntryList*>(lstIchilan->model());
    lblRec = control<QLabel>(QStringLiteral("lblRec"));
    // The code box first in the tab order, so it holds the focus when the screen opens.
    txtBaseData[0]->setFocus();

    onClick(QStringLiteral("cmdFF"), &frmBaseAdd::cmdFF_Click);
    onClick(QStringLiteral("cmdRew"), &frmBaseAdd::cmdRew_Click);
    onClick(QStringLiteral("cmdAdd"), &frmBaseAdd::cmdAdd_Click);
    onClick(QStringLiteral("cmdModori"), &frmBaseAdd::cmdModori_Click);
    onClick(QStringLiteral("cmdExit"), &frmBaseAdd::cmdExit_Click);
    // A choice by keyboard or mouse changes the selection; a click on the entry
    // already selected chooses it again (and so discards typed text, like any move).
    const auto choose = [this] {
        // Set while selectEntry moves the selection from code; the boxes are then filled or
        // cleared by the caller, and lstIchilan_Click must not do it again.
        if (!selectingQuietly) {
            runGuarded(lstIchilan->objectName(), "Click", [this] { lstIchilan_Click(); });
        }
    };
    // A click on another entry can raise both signals. The second run shows the same record once
    // more, which changes nothing.
    connect(lstIchilan->selectionModel(), &QItemSelectionModel::selectionChanged, this, choose);
    connect(lstIchilan, &QListView::clicked, this, choose);
}

int frmBaseAdd::RecCount() const {
    return catalogue_.recordCount();
}

// List positions count from 0 and records from 1; field 1 is the base code. Position 4 with the
// code ROSE0401 reads "5  ROSE0401".
QString frmBaseAdd::entryText(int position) const {
    return listEntry(position + 1, catalogue_.BaseData(1, position + 1));
}

QString frmBaseAdd::listEntry(int record, const QString& code) {
    return QString::number(record) + QStringLiteral("  ") + code;
}

void frmBaseAdd::Form_Load() {
    for (int i = 0; i < kPaletteSize; ++i) {
        Desktop::paintLabel(Picture2[i], QColor::fromRgb(QBColor(i)));
    }

    // A missing file is no error here: the screen opens, and with no records it offers record 1 as
    // a new one.
    const FileRead read =
        withAnswers([this](const Consent& consent) { return catalogue_.loadForRegister(consent); });
    if (read.status != FileRead::Status::Loaded && read.status != FileRead::Status::Missing) {
        // Never open onto a catalogue that could not be read: saving would overwrite it with less.
        Desktop::messageBox(read.message, {.icon = Desktop::Icon::Critical});
        // The deletion is deferred, so this method can still return normally; Screens::load then
        // finds the slot empty and reports the screen as not loaded, which keeps show from
        // bringing it up.
        screens_.unload(Screen::BaseAdd);
        screens_.show(Screen::Cover);
        return;
    }

    const int n = catalogue_.recordCount();
    entries->show(n, [this](int position) { return entryText(position); });
    RecNo = 1;
    // RecNo 1 is already above a count of 0, so the counter marks the record as new and "Data
    // Setting" adds it rather than replacing one.
    if (n == 0) {
        ClearRecord();
        setCounter();
        return;
    }
    selectEntry(0);
    ShowRecord();
    setCounter();
}

// Needs RecNo between 1 and RecCount(); callers with a new record use ClearRecord instead. Box i
// shows field i + 1, as the catalogue counts fields from 1.
void frmBaseAdd::ShowRecord() {
    for (int i = 0; i < kFieldCount; ++i) {
        txtBaseData[i]->setText(catalogue_.BaseData(i + 1, RecNo));
    }
}

void frmBaseAdd::StoreRecord() {
    catalogue_.setRecord(RecNo, boxes());
}

// Box 0, the code, goes to element 1, in step with ShowRecord. Element 0 is left as BaseRecord
// makes it.
BaseRecord frmBaseAdd::boxes() const {
    BaseRecord fields;
    for (int i = 0; i < kFieldCount; ++i) {
        fields[static_cast<std::size_t>(i) + 1] = txtBaseData[i]->text();
    }
    return fields;
}

void frmBaseAdd::ClearRecord() {
    for (QLineEdit* box : txtBaseData) {
        box->clear();
    }
}

void frmBaseAdd::setCounter() {
    // Record 3 of 120 reads "3/120"; the new record after them is 121 followed by kNewRecord,
    // without a total.
    lblRec->setText(RecNo > RecCount() ? QString::number(RecNo) + kNewRecord
                                       : QStringLiteral("%1/%2").arg(RecNo).arg(RecCount()));
    // Long record numbers of a large catalogue shrink rather than lose their digits.
    fitCaption(lblRec, fontOf(kBold));
}

// Marks the entry at a position counted from 0, or none when it is negative, without running
// lstIchilan_Click. The rollback puts the flag back on leaving, so later choices by the user are
// heard again.
void frmBaseAdd::selectEntry(int position) {
    const QScopedValueRollback quiet(selectingQuietly, true);
    if (position < 0) {
        // Drops the current entry along with the selection, so that a new record leaves nothing
        // marked in the list.
        lstIchilan->selectionModel()->clear();
    } else {
        lstIchilan->setCurrentIndex(entries->index(position, 0));
    }
}

// With 5 records, 4 moves on to 5 and 5 to an empty record 6. On 6 neither branch applies: typed
// text stays and only the focus moves, so there is never more than one new record.
void frmBaseAdd::cmdFF_Click() {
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

// From the new record 6 of 5 this goes back to record 5, dropping what was typed. In an empty
// register RecNo is 1, so the early return keeps ShowRecord from asking for record 0.
void frmBaseAdd::cmdRew_Click() {
    if (RecNo == 1) {
        return;
    }
    --RecNo;
    ShowRecord();
    setCounter();
    selectEntry(RecNo - 1);
    txtBaseData[0]->setFocus();
}

// Row 0 is record 1. The focus is not moved to the code box as the buttons do, so the arrow keys
// can go on through the list.
void frmBaseAdd::lstIchilan_Click() {
    const QModelIndexList selected = lstIchilan->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    RecNo = selected.first().row() + 1;
    ShowRecord();
    setCounter();
}

// Gathers the entry texts in list order, since the check derives the record number from the
// position. For a new record RecNo is RecCount() + 1, which matches no position, so the code is
// compared with all entries.
bool frmBaseAdd::BaseCodeError(const QString& code) const {
    QStringList texts;
    texts.reserve(RecCount());
    for (int position = 0; position < RecCount(); ++position) {
        texts.append(entryText(position));
    }
    return ::BaseCodeError(code, texts, RecNo);
}

bool frmBaseAdd::boxesStorable() const {
    // The catalogue file quotes every text without escaping and is code page 932:
    // a double quote ends the text early when it is read back, a line break splits
    // the record, and a character outside the code page cannot be written at all.
    for (int i = 0; i < kFieldCount; ++i) {
        const QString text = txtBaseData[i]->text();
        const QString caption = Label1[i]->text();
        QString problem;
        const QuotedLines::Obstacle obstacle = QuotedLines::obstacleIn(text, QuotedLines::Reading::Quoted);
        if (obstacle == QuotedLines::Obstacle::Quote) {
            problem = BaseAddTexts::quoteInBox(caption);
        } else if (obstacle == QuotedLines::Obstacle::LineBreak) {
            problem = BaseAddTexts::lineBreakInBox(caption);
        } else if (const QString character = QuotedLines::unstorableCharacter(text); !character.isEmpty()) {
            problem = BaseAddTexts::unstorableInBox(caption, Messages::describeCharacter(character));
        }
        // The first problem ends the check, so the user is told of one box at a time, named by its
        // label's caption.
        if (!problem.isEmpty()) {
            Desktop::messageBox(problem);
            return false;
        }
    }
    return true;
}

void frmBaseAdd::cmdAdd_Click() {
    // The code is checked first, and a refused code skips the second check, so one press shows one
    // message.
    if (BaseCodeError(txtBaseData[0]->text()) || !boxesStorable()) {
        return;  // refused and told; the typed texts stay for correction
    }
    if (RecNo > RecCount()) {
        // The new record is the last: RecCount() is now RecNo.
        catalogue_.addRecord(boxes());
        // Runs after addRecord because it reads the new count: with 5 records before, the counter
        // now reads "6/6".
        setCounter();
        entries->append();
    } else {
        StoreRecord();
        // The list counts from 0, so record RecNo is entry RecNo - 1; its text contains the code,
        // which may just have changed.
        entries->changed(RecNo - 1);
    }
}

// Asks whether to save: No ends the program with the file unwritten, Yes saves and ends it, and
// another answer returns to the screen. A save that fails or is declined also returns, with the
// catalogue's records kept for another try.
void frmBaseAdd::cmdExit_Click() {
    const Desktop::Answer answer = Desktop::messageBox(
        BaseAddTexts::saveQuestion(kBaseFile), {Desktop::Buttons::YesNoCancel, Desktop::Icon::Question},
        ScreenTexts::saveTitle());
    if (answer == Desktop::Answer::No) {
        Desktop::endProgram();
        return;
    }
    if (answer != Desktop::Answer::Yes) {
        return;
    }
    // The first try does not replace another program's changes; it comes back as Changed instead.
    // Replace is set only once the user has agreed to lose them.
    OtherChanges others = OtherChanges::Keep;
    for (;;) {
        // others is captured by value, so each turn saves with the choice made in the turn before.
        // withAnswers starts with an empty consent each time, so a repeated save can ask its own
        // questions again.
        const WriteResult saved =
            withAnswers([this, others](const Consent& consent) { return catalogue_.save(others, consent); });
        if (saved.written()) {
            Desktop::endProgram();
            return;
        }
        if (saved.status != WriteStatus::Changed) {
            // The old file is as it was: stay with every change still in the table.
            tellUnwritten(saved);
            return;
        }
        // Another program saved the catalogue after this screen read it. Declined,
        // nothing is written and the screen stays, so its other changes can be seen
        // by opening the screen again; asked again should it change once more.
        if (Desktop::messageBox(
                BaseAddTexts::changedQuestion(kBaseFile),
                {Desktop::Buttons::YesNo, Desktop::Icon::Exclamation, Desktop::DefaultButton::Second},
                ScreenTexts::saveTitle()) != Desktop::Answer::Yes) {
            return;
        }
        others = OtherChanges::Replace;
    }
}

// Leaves without asking or saving: records set since the last load are not written to the file.
// The handler still runs inside the unloaded form, which is possible because its deletion waits
// until control returns to Qt.
void frmBaseAdd::cmdModori_Click() {
    screens_.unload(Screen::BaseAdd);
    screens_.show(Screen::Cover);
}

// Closing the window takes the way of "Save and End", so it asks the same question before the
// program ends.
void frmBaseAdd::frameClosed() {
    cmdExit_Click();
}
