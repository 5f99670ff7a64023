/*
 * Runs the screen on which bases from the catalogue are placed into the six slots of a blend, or a
 * saved sample is read into them or deleted. The blend object holds the state: the slot labels are
 * redrawn from it after each change, and the mosaic takes its colours from the labels. Form_Load
 * has to succeed before a slot can be filled, since it sets the catalogue reading that fillSlot,
 * RefreshSlots and FindBaseRow dereference. The two sample buttons share one list and differ only
 * in a delete flag set before the list is filled. The ways out are emitted as signals, so no other
 * screen is called from here.
 */
#include "screens/choice/frmChoice.h"

#include "app/desktop/Announce.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "app/desktop/Paint.h"
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "data/blend/RandomDraws.h"
#include "screens/Asking.h"
#include "screens/ToolTips.h"
#include "screens/Unwritten.h"
#include "screens/choice/ChoiceTexts.h"
#include "screens/choice/Mosaic.h"
#include "screens/choice/PickingList.h"
#include "screens/choice/SavedSamples.h"
#include "screens/choice/SlotLabel.h"
#include "screens/choice/WrapButton.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

using namespace Module1;

namespace {

// The list's selected position, -1 when nothing is selected. The current item is
// not the selection: a list that takes the focus gets a current item without
// anything being chosen.
int selectedPosition(const QAbstractItemView* list) {
    // Only the first selected row counts. Callers test for a result below 0 before they use it as
    // a position.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// The screen's font: the Gothic at 12 pt bold, for every control without its own.
const Control::Font kScreenFont{12, true};
const Control::Font kSlotFont{9, false};
const Control::Font kWeightFont{15.75, true};
const Control::Font kSampleFont{9.75, true};
// In slot order, the largest share first; together they make 100%: 24 + 20 + 17 + 15 + 13 + 11.
// The captions under the slots and the slot labels themselves both take them from here.
constexpr std::array<const char*, kSlotCount> kWeights = {"24%", "20%", "17%", "15%", "13%", "11%"};

// Chooses the widget class by the row's name, so renaming a custom row in layout() means changing
// the test here too. The prefixes cover the numbered rows, lblChoice1 to lblChoice6 and
// cmdSample_0 and cmdSample_1; a name that matches no test yields null.
QWidget* makeCustom(const Control& row) {
    if (row.name.startsWith(u"lblChoice")) {
        auto* label = new SlotLabel;
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    if (row.name.startsWith(u"cmdSample")) {
        return new WrapButton;
    }
    if (row.name == u"lblColorTile") {
        return new Mosaic;
    }
    return nullptr;
}

}  // namespace

// Describes the controls without creating them. The member named in a row's "into" stays null
// until build has worked through the rows.
Layout frmChoice::layout() {
    using Kind = Control::Kind;
    Layout rows;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // Slots count from 1 and stand 104 pixels apart: slot 1 starts at x = 128, slot 6 at 128 +
        // 104 * 5 = 648.
        rows.push_back({.name = QStringLiteral("lblChoice%1").arg(slot),
                        .kind = Kind::Custom,
                        .rect = {128 + 104 * (slot - 1), 48, 89, 33},
                        .font = kSlotFont,
                        .into = lblChoice[positionOf(slot)]});
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // The numbers start at Label2, because Label1 is the heading of the base list: slot 1 has
        // Label2 at x = 160, slot 6 has Label7 at x = 680.
        rows.push_back({.name = QStringLiteral("Label%1").arg(slot + 1),
                        .kind = Kind::Label,
                        .rect = {160 + 104 * (slot - 1), 88, 41, 25},
                        .caption = QLatin1String(kWeights[positionOf(slot)]),
                        .font = kWeightFont,
                        .fit = true});
    }
    // The tab numbers run from 1 to 9 without a repeat and do not follow the order of the rows:
    // the base list has 1, END has 2.
    const QList<Control> rest = {
        {.name = "Label1",
         .kind = Kind::Label,
         .rect = {40, 120, 89, 25},
         .caption = "Base List",
         .font = {14.25, true},
         .fit = true,
         .buddy = "lstIchilan"},
        {.name = "lstIchilan", .kind = Kind::List, .rect = {32, 160, 105, 356}, .tab = 1, .into = lstIchilan},
        {.name = "Shape1", .kind = Kind::Shape, .rect = {168, 136, 473, 401}},
        {.name = "lblColorTile",
         .kind = Kind::Custom,
         .rect = {QPoint(192, 160), Mosaic::kSize},
         .into = lblColorTile},
        // Over the right-hand tiles when shown.
        {.name = "SampleList",
         .kind = Kind::List,
         .rect = {528, 144, 105, 260},
         .tab = 7,
         .spoken = "Saved Samples",
         .into = SampleList},
        {.name = "cmdSample_0",
         .kind = Kind::Custom,
         .rect = {656, 136, 65, 49},
         .caption = "Sample Read",
         .font = kSampleFont,
         .back = {255, 128, 255},
         .tab = 6,
         .into = cmdSample[0]},
        {.name = "cmdSample_1",
         .kind = Kind::Custom,
         .rect = {720, 136, 57, 49},
         .caption = "Sample Delete",
         .font = kSampleFont,
         .back = {255, 192, 255},
         .tab = 9,
         .into = cmdSample[1]},
        {.name = "CmdClear",
         .kind = Kind::Button,
         .rect = {656, 208, 105, 33},
         .caption = "Clear",
         .back = {255, 192, 128},
         .tab = 8,
         .fit = true,
         .into = CmdClear},
        {.name = "cmdtoRecepi",
         .kind = Kind::Button,
         .rect = {656, 264, 105, 33},
         .caption = "to Recipe",
         .back = {128, 255, 128},
         .tab = 3,
         .fit = true,
         .into = cmdtoRecepi},
        {.name = "cmdtoBaseAdd",
         .kind = Kind::Button,
         .rect = {656, 352, 105, 41},
         .caption = "Base Register",
         .back = {255, 255, 128},
         .tab = 4,
         .fit = true,
         .into = cmdtoBaseAdd},
        {.name = "cmdModori",
         .kind = Kind::Button,
         .rect = {656, 432, 105, 41},
         .caption = "Back to Menu",
         .back = {192, 192, 255},
         .tab = 5,
         .fit = true,
         .into = cmdModori},
        {.name = "cmdEnd",
         .kind = Kind::Button,
         .rect = {656, 496, 65, 49},
         .caption = "END",
         .back = {255, 192, 128},
         .tab = 2,
         .fit = true,
         .into = cmdEnd},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

frmChoice::frmChoice(Shell& shell, BaseCatalogue& catalogue, SampleStore& samples, Blend& blend,
                     RandomGenerator& random)
    : Form(shell, QStringLiteral("frmChoice"), QStringLiteral("Base Picking")),
      catalogue_(catalogue),
      samples_(samples),
      blend_(blend),
      random_(random) {
    setFont(fontOf(kScreenFont));
    QPalette background = palette();
    background.setColor(QPalette::Window, Desktop::buttonFace());
    setPalette(background);
    // Qt fills a child widget with its own palette's window colour only when this is on.
    setAutoFillBackground(true);

    // Has to come first: it sets the member pointers that everything below dereferences.
    build(layout(), makeCustom);
    baseEntries = new PickingList(catalogue, this);
    // setModel takes no ownership; both models are children of the form and go with it. It also
    // gives the view a new selection model, so the connections to selectionModel() further down
    // must come after it.
    lstIchilan->setModel(baseEntries);
    sampleEntries = new SavedSamples(samples, this);
    SampleList->setModel(sampleEntries);
    SampleList->hide();

    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SlotLabel* label = slotLabel(slot);
        label->setSlot(slot, QLatin1String(kWeights[positionOf(slot)]));
        // With an empty code the index 0 has no effect; the label gets the button-face colour.
        SetSlotLabel(label, QString(), 0);
        // The slot is captured by value, as the loop variable is gone when the click comes. The
        // result of fillSlot is not needed: a click with no base selected changes nothing.
        connect(label, &SlotLabel::clicked, this, [this, label, slot] {
            runGuarded(label->objectName(), "Click", [this, slot] { fillSlot(slot); });
        });
        // The slot labels take no focus: Ctrl with the slot's number does what a click
        // on it does, whichever control has the focus, and tells a screen reader
        // which base went into which slot, as the eye sees it.
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + slot)), this);
        key->setObjectName(QStringLiteral("lblChoice%1_Key").arg(slot));
        connect(key, &QShortcut::activated, this, [this, label, slot] {
            runGuarded(label->objectName(), "Click", [this, slot] {
                // Announced only when a base was really placed. The code is read back from the
                // blend, so what is spoken is what the slot holds.
                if (fillSlot(slot)) {
                    Desktop::announce(this, ChoiceTexts::placed(blend_.ChoiceCode(slot), slot));
                }
            });
        });
    }

    onClick(CmdClear, &frmChoice::CmdClear_Click);
    onClick(cmdtoRecepi, &frmChoice::cmdtoRecepi_Click);
    onClick(cmdtoBaseAdd, &frmChoice::cmdtoBaseAdd_Click);
    onClick(cmdModori, &frmChoice::cmdModori_Click);
    onClick(cmdEnd, &frmChoice::cmdEnd_Click);
    onClick(cmdSample[0], [this] { cmdSample_Click(0); });
    onClick(cmdSample[1], [this] { cmdSample_Click(1); });

    // A click chooses with the mouse, a selection change also covers the keyboard.
    auto listClick = [this] {
        runGuarded(lstIchilan->objectName(), "Click", [this] { lstIchilan_Click(); });
    };
    // A click on an unselected entry raises both signals, and the second run finds the sample list
    // already hidden. A click on the entry already selected raises only this one, so without it
    // the sample list would stay open.
    connect(lstIchilan, &QListView::clicked, this, listClick);
    connect(lstIchilan->selectionModel(), &QItemSelectionModel::selectionChanged, this, listClick);
    connect(SampleList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runGuarded(SampleList->objectName(), "Click", [this] { SampleList_Click(); }); });

    // Ticks every 100 ms, ten times a second, but stands still until a load has succeeded.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this,
            [this] { runGuarded(Timer1->objectName(), "Timer", [this] { Timer1_Timer(); }); });
}

// Reads the catalogue and draws the blend against it. A failed reading is reported here, and the
// caller learns of it only as Refused; picking_ then keeps the value it had before.
frmChoice::Load frmChoice::Form_Load() {
    SampleList->hide();
    SampleDeleteMode = false;

    const FileRead read =
        withAnswers(*this, [this](const Consent& consent) { return catalogue_.loadForPicking(consent); });
    if (read.status != FileRead::Status::Loaded) {
        if (read.status == FileRead::Status::Missing) {
            box(ChoiceTexts::fileMissing(kBaseFile));
        } else {
            box(read.message, {.icon = Desktop::Icon::Critical});
        }
        return Load::Refused;
    }
    // Has to be set before RefreshSlots, which dereferences it.
    picking_ = catalogue_.forPicking();
    RefreshSlots();
    lstIchilan->setFocus();
    // Only a screen that loaded shows the mosaic; one that failed never ticks.
    Timer1->start();
    return Load::Done;
}

void frmChoice::SetSlotLabel(QLabel* label, const QString& code, int colourIndex) {
    // A SlotLabel takes the code through its own method; any other QLabel gets it as plain text.
    if (auto* slot = qobject_cast<SlotLabel*>(label)) {
        slot->showCode(code);
    } else {
        label->setText(code);
    }
    // Whether the slot is empty is read from the code and not from the index, so an empty slot is
    // never painted in a palette colour.
    const QColor colour = code.isEmpty() ? Desktop::buttonFace() : QColor::fromRgb(QBColor(colourIndex));
    Desktop::paintLabel(label, colour);
}

int frmChoice::FindBaseRow(const QString& code) const {
    return picking_->FindBaseRow(code);
}

bool frmChoice::fillSlot(int slot) {
    const int position = selectedPosition(lstIchilan);
    if (position < 0) {
        return false;
    }
    // The position in the list and the record in the base table are separate numbers: listEntry
    // turns the position into the code, recordAt turns it into the record that place is given
    // along with the table.
    blend_.place(slot, picking_->listEntry(position).toString(), picking_->table(),
                 PickingReading::recordAt(position));
    showSlot(slot);
    return true;
}

void frmChoice::CmdClear_Click() {
    // Nothing in this method uses picking_, so it can run before the first load.
    SampleList->hide();
    blend_.clear();
    showBlend();
}

void frmChoice::RefreshSlots() {
    // The colours are renewed before the labels are drawn; the other way round the labels would
    // keep those of the previous reading.
    blend_.refreshColours(picking_->table());
    showBlend();
}

void frmChoice::showBlend() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        showSlot(slot);
    }
}

void frmChoice::showSlot(int slot) {
    SlotLabel* label = slotLabel(slot);
    SetSlotLabel(label, blend_.ChoiceCode(slot), blend_.ChoiceColor(slot));
    // The whole code, which a long one overflows the label with, and its elements.
    label->setToolTip(ToolTips::base(blend_.ChoiceCode(slot), blend_.slot(slot).elements));
}

void frmChoice::lstIchilan_Click() {
    SampleList->hide();
}

void frmChoice::cmdtoRecepi_Click() {
    SampleList->hide();
    // An empty blend stops here with a message, so recipeRequested goes out only for a blend that
    // holds something.
    if (blend_.isEmpty()) {
        box(ChoiceTexts::emptyBlend());
        return;
    }
    emit recipeRequested();
}

void frmChoice::cmdtoBaseAdd_Click() {
    emit registerRequested();
}

void frmChoice::cmdModori_Click() {
    emit menuRequested();
}

void frmChoice::cmdEnd_Click() {
    emit endRequested();
}

void frmChoice::frameClosed() {
    // Closing the window is the same way out as pressing END.
    cmdEnd_Click();
}

void frmChoice::Timer1_Timer() {
    // Holds one drawn value for each tile. Without a draw the mosaic keeps the colours it has.
    const std::optional<MosaicDraw> draw = drawMosaic(random_);
    if (!draw) {
        // RandomPick refused a draw: its bounds leave too few values to pick from.
        box(ChoiceTexts::rangeTooNarrow(), {.icon = Desktop::Icon::Critical});
        return;
    }
    // The slot labels, not the blend's tables, are what the mosaic mirrors.
    std::array<QColor, kSlotCount> slotColours;
    // Collected once a tick, before the tiles, so each label is read once and not again for every
    // tile that shows it.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        slotColours[positionOf(slot)] = Desktop::labelColour(slotLabel(slot));
    }
    for (int tile = 0; tile < kTileCount; ++tile) {
        // A value that maps to no slot leaves its tile in the colour of an earlier tick; one that
        // maps to slot 2 gives the tile the second label's colour.
        const int slot = mosaicSlotOf((*draw)[static_cast<std::size_t>(tile)]);
        if (slot > 0) {
            lblColorTile->setTileColour(tile, slotColours[positionOf(slot)]);
        }
    }
}

void frmChoice::cmdSample_Click(int index) {
    // Index 0 clears the flag, 1 sets it. The choice itself comes later, in SampleList_Click,
    // which knows the button only by this flag.
    SampleDeleteMode = index != 0;
    fillSampleList();
}

void frmChoice::fillSampleList() {
    // The list shows the sample table, which this reads anew when the file changed.
    const SampleLookup found = lookUp(QString());
    // The lookup is made for its reading alone; the row it may find is not used. An unreadable
    // file, a missing file and a table without rows each end with their own message and without
    // showing the list.
    if (found.status == SampleLookup::Status::Unreadable) {
        box(found.message, {.icon = Desktop::Icon::Critical});
        return;
    }
    if (found == kNoSampleFile) {
        box(ChoiceTexts::fileMissing(kSampleFile));
        return;
    }
    if (!samples_.present() || samples_.rowCount() == 0) {
        box(ChoiceTexts::noSamples(kSampleFile));
        return;
    }
    // With the old selection left in place, choosing the same entry again would be no selection
    // change and SampleList_Click would not run.
    SampleList->selectionModel()->clear();
    SampleList->scrollToTop();
    SampleList->show();
}

void frmChoice::sampleGone(const QString& name) {
    box(ChoiceTexts::sampleGone(name, kSampleFile));
    // The entries shown are out of date: shown again only with what the file holds now.
    SampleList->hide();
    // May end with a message and no list, which is why the hiding is done beforehand and not left
    // to it. The delete flag is untouched, so the renewed list still serves the button that opened
    // it.
    fillSampleList();
}

void frmChoice::SampleList_Click() {
    // Clearing the selection, here or in fillSampleList, also raises the signal that leads to this
    // method; such a call finds nothing selected and ends at the test below.
    const int position = selectedPosition(SampleList);
    if (position < 0) {
        return;
    }
    // Taken before the lookup, which may read the table anew and change what stands at this
    // position.
    const QString name = sampleEntries->nameAt(position);
    const SampleLookup found = lookUp(name);
    if (found.status == SampleLookup::Status::Unreadable) {
        box(found.message, {.icon = Desktop::Icon::Critical});
        return;
    }
    if (found.status != SampleLookup::Status::Found) {
        // An entry without a name finds no sample; the list stays. A named one that
        // is not found was deleted by another program since the list was filled.
        if (!name.isEmpty()) {
            sampleGone(name);
        }
        return;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // Every slot is overwritten, so nothing of the earlier blend remains. A code the base
        // table does not hold is placed too, with record 0.
        const QString code = samples_.SampleData(slotCodeCell(slot), found.row);
        blend_.place(slot, code, picking_->table(), FindBaseRow(code));
    }
    showBlend();
    SampleList->hide();
    // Nothing chosen stays behind the hidden list: the view would otherwise choose
    // the next entry by itself when a delete takes this one out.
    SampleList->selectionModel()->clear();
    // The sample is already in the slots when the question comes, so the user sees what would be
    // deleted. Any answer but Ok leaves it there as the current blend.
    if (SampleDeleteMode && box(ChoiceTexts::deleteQuestion(name), {Desktop::Buttons::OkCancel},
                                ChoiceTexts::deleteTitle()) == Desktop::Answer::Ok) {
        DeleteSample(name);
    }
}

void frmChoice::DeleteSample(const QString& name) {
    const WriteResult removed =
        withAnswers(*this, [this, &name](const Consent& consent) { return samples_.remove(name, consent); });
    if (removed.status == WriteStatus::SampleGone) {
        // Deleted by another program while the question stood: nothing was written.
        sampleGone(name);
        return;
    }
    // An unsuccessful write leaves the blend as it is; only a completed delete goes on to empty
    // it.
    if (!removed.written()) {
        tellUnwritten(*this, removed);
        return;
    }
    // The slots still hold the deleted sample, placed there by SampleList_Click.
    CmdClear_Click();
}

SampleLookup frmChoice::lookUp(const QString& name) {
    // Filling the list and choosing from it both look up samples through here, so both can put the
    // same questions to the user.
    return withAnswers(
        *this, [this, &name](const Consent& consent) { return samples_.LoadSampleData(name, consent); });
}
