#include "frmChoice.h"

#include "BaseCatalogue.h"
#include "Blend.h"
#include "ColourTile.h"
#include "DataPath.h"
#include "Host.h"
#include "Palette.h"
#include "RandomDraws.h"
#include "SampleStore.h"
#include "Screens.h"
#include "SlotLabel.h"
#include "WrapButton.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

#include <algorithm>

using namespace Module1;

namespace {

// The list's selected position, -1 when nothing is selected. The current item is
// not the selection: a list that takes the focus gets a current item without
// anything being chosen.
int selectedPosition(const QListWidget* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// Black or white, whichever reads on the background: a code on black or navy
// must stay legible.
QColor captionColourOn(const QColor& background) {
    const int luminance =
        (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luminance < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// A caption fitted to its control (inside a button's 2-pixel border).
template <class Control>
void fitCaption(Control* control, int border = 0) {
    control->setFont(Ui::fittingFont(control->font(), control->text(), control->width() - 2 * border));
}

QListWidget* addList(QWidget* parent, const QString& name, QRect geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The entries arrive already in order (case-blind); the widget's own sorting
    // would order them case-sensitively, so it stays off.
    list->setSortingEnabled(false);
    // Every entry is one line of the same font: lets the view lay out a long list at once.
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

frmChoice::frmChoice() : Form(QStringLiteral("frmChoice"), QStringLiteral("Base Picking")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(Ui::gothic(12, true));
    QPalette background = palette();
    background.setColor(QPalette::Window, Ui::buttonFace());
    setPalette(background);
    setAutoFillBackground(true);

    const QFont slotFont = Ui::gothic(9, false);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* label = new SlotLabel(this);
        label->setObjectName(QStringLiteral("lblChoice%1").arg(slot));
        label->setGeometry(128 + 104 * (slot - 1), 48, 89, 33);
        label->setFont(slotFont);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        SetSlotLabel(label, QString(), 0);
        lblChoice[static_cast<std::size_t>(slot)] = label;
        connect(label, &SlotLabel::clicked, this, [this, slot] {
            static constexpr const char* kNames[] = {"",
                                                     "lblChoice1_Click",
                                                     "lblChoice2_Click",
                                                     "lblChoice3_Click",
                                                     "lblChoice4_Click",
                                                     "lblChoice5_Click",
                                                     "lblChoice6_Click"};
            Ui::runHandler(kNames[slot], [this, slot] { fillSlot(slot); });
        });
    }

    const QFont weightFont = Ui::gothic(15.75, true);
    const QString weights[] = {QStringLiteral("24%"), QStringLiteral("20%"), QStringLiteral("17%"),
                               QStringLiteral("15%"), QStringLiteral("13%"), QStringLiteral("11%")};
    for (int i = 0; i < kSlotCount; ++i) {
        fitCaption(addLabel(QStringLiteral("Label%1").arg(i + 2), weights[i], {160 + 104 * i, 88, 41, 25},
                            weightFont));
    }
    fitCaption(addLabel(QStringLiteral("Label1"), QStringLiteral("Base List"), {40, 120, 89, 25},
                        Ui::gothic(14.25, true)));

    lstIchilan = addList(this, QStringLiteral("lstIchilan"), {32, 160, 105, 356});

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(168, 136, 473, 401);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    // Only its border belongs to the frame: the tiles inside repaint without it.
    Shape1->setMask(QRegion(Shape1->rect()).subtracted(QRegion(Shape1->rect().adjusted(1, 1, -1, -1))));

    for (int tile = 0; tile < kTiles; ++tile) {
        auto* label = new ColourTile(this);
        label->setObjectName(QStringLiteral("lblColorTile_%1").arg(tile));
        label->setGeometry(192 + 72 * (tile % 6), 160 + 72 * (tile / 6), 65, 65);
        lblColorTile[static_cast<std::size_t>(tile)] = label;
    }

    // Over the right-hand tiles when shown.
    SampleList = addList(this, QStringLiteral("SampleList"), {528, 144, 105, 260});
    SampleList->hide();

    const QFont sampleFont = Ui::gothic(9.75, true);
    auto addSampleButton = [this, &sampleFont](const QString& name, const QString& caption, QRect geometry,
                                               QColor colour) {
        auto* button = new WrapButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(geometry);
        button->setFont(sampleFont);
        Ui::paintButton(button, colour);
        return button;
    };
    cmdSample[0] = addSampleButton(QStringLiteral("cmdSample_0"), QStringLiteral("Sample Read"),
                                   {656, 136, 65, 49}, QColor(255, 128, 255));
    cmdSample[1] = addSampleButton(QStringLiteral("cmdSample_1"), QStringLiteral("Sample Delete"),
                                   {720, 136, 57, 49}, QColor(255, 192, 255));
    const QFont font = Ui::gothic(12, true);
    CmdClear = addButton(QStringLiteral("CmdClear"), QStringLiteral("Clear"), {656, 208, 105, 33},
                         QColor(255, 192, 128), font);
    cmdtoRecepi = addButton(QStringLiteral("cmdtoRecepi"), QStringLiteral("to Recipe"), {656, 264, 105, 33},
                            QColor(128, 255, 128), font);
    cmdtoBaseAdd = addButton(QStringLiteral("cmdtoBaseAdd"), QStringLiteral("Base Register"),
                             {656, 352, 105, 41}, QColor(255, 255, 128), font);
    cmdModori = addButton(QStringLiteral("cmdModori"), QStringLiteral("Back to Menu"), {656, 432, 105, 41},
                          QColor(192, 192, 255), font);
    cmdEnd = addButton(QStringLiteral("cmdEnd"), QStringLiteral("END"), {656, 496, 65, 49},
                       QColor(255, 192, 128), font);
    for (QPushButton* button : {CmdClear, cmdtoRecepi, cmdtoBaseAdd, cmdModori, cmdEnd}) {
        fitCaption(button, 2);
    }

    QWidget* const focusOrder[] = {lstIchilan,   cmdEnd,     cmdtoRecepi, cmdtoBaseAdd, cmdModori,
                                   cmdSample[0], SampleList, CmdClear,    cmdSample[1]};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }

    onClick(CmdClear, "CmdClear_Click", &frmChoice::CmdClear_Click);
    onClick(cmdtoRecepi, "cmdtoRecepi_Click", &frmChoice::cmdtoRecepi_Click);
    onClick(cmdtoBaseAdd, "cmdtoBaseAdd_Click", &frmChoice::cmdtoBaseAdd_Click);
    onClick(cmdModori, "cmdModori_Click", &frmChoice::cmdModori_Click);
    onClick(cmdEnd, "cmdEnd_Click", &frmChoice::cmdEnd_Click);
    connectClick(cmdSample[0], "cmdSample_Click", [this] { cmdSample_Click(0); });
    connectClick(cmdSample[1], "cmdSample_Click", [this] { cmdSample_Click(1); });

    // A click chooses with the mouse, a selection change also covers the keyboard.
    auto listClick = [this] { Ui::runHandler("lstIchilan_Click", [this] { lstIchilan_Click(); }); };
    connect(lstIchilan, &QListWidget::itemClicked, this, listClick);
    connect(lstIchilan, &QListWidget::itemSelectionChanged, this, listClick);
    connect(SampleList, &QListWidget::itemSelectionChanged, this,
            [this] { Ui::runHandler("SampleList_Click", [this] { SampleList_Click(); }); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Ui::runHandler("Timer1_Timer", [this] { Timer1_Timer(); }); });
}

void frmChoice::Form_Load() {
    lstIchilan->clear();
    SampleList->hide();
    SampleDeleteMode = false;

    QStringList codes;
    const FileRead read = LoadBaseCatalogueForPicking(&codes);
    if (read.status != FileRead::Loaded) {
        if (read.status == FileRead::Missing) {
            Host::MsgBox(QStringLiteral("[%1] がありません！").arg(kBaseFile));
        } else {
            Host::MsgBox(read.message, Host::vbCritical);
        }
        Screens::unload(Screen::Choice);
        Screens::show(Screen::Cover);
        return;
    }
    BaseCount = static_cast<int>(codes.size());
    // In one go: the reader has sorted the codes already.
    lstIchilan->addItems(codes);
    RefreshSlots();
    lstIchilan->setFocus();
    // Only a screen that loaded shows the mosaic; one that failed never ticks.
    Timer1->start();
}

void frmChoice::SetSlotLabel(QLabel* label, const QString& code, int colourIndex) {
    label->setText(code);
    const QColor colour = code.isEmpty() ? Ui::buttonFace() : QColor::fromRgb(QBColor(colourIndex));
    Ui::paintLabel(label, colour);
    QPalette caption = label->palette();
    caption.setColor(QPalette::WindowText, captionColourOn(colour));
    label->setPalette(caption);
}

int frmChoice::FindBaseRow(const QString& code) const {
    return Module1::FindBaseRow(code, BaseCount);
}

void frmChoice::fillSlot(int slot) {
    const int position = selectedPosition(lstIchilan);
    if (position < 0) {
        return;
    }
    PlaceInSlot(slot, lstIchilan->item(position)->text(), position + 1);
    SetSlotLabel(lblChoice[static_cast<std::size_t>(slot)], ChoiceCode[slot], ChoiceColor[slot]);
}

void frmChoice::lblChoice1_Click() {
    fillSlot(1);
}
void frmChoice::lblChoice2_Click() {
    fillSlot(2);
}
void frmChoice::lblChoice3_Click() {
    fillSlot(3);
}
void frmChoice::lblChoice4_Click() {
    fillSlot(4);
}
void frmChoice::lblChoice5_Click() {
    fillSlot(5);
}
void frmChoice::lblChoice6_Click() {
    fillSlot(6);
}

void frmChoice::CmdClear_Click() {
    SampleList->hide();
    ClearBlend();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SetSlotLabel(lblChoice[static_cast<std::size_t>(slot)], QString(), 0);
    }
}

void frmChoice::RefreshSlots() {
    RefreshBlendColours(BaseCount);
    showBlend();
}

void frmChoice::showBlend() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SetSlotLabel(lblChoice[static_cast<std::size_t>(slot)], ChoiceCode[slot], ChoiceColor[slot]);
    }
}

void frmChoice::lstIchilan_Click() {
    SampleList->hide();
}

void frmChoice::cmdtoRecepi_Click() {
    SampleList->hide();
    QString joined;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        joined += ChoiceCode[slot];
    }
    if (joined.isEmpty()) {
        Host::MsgBox(QStringLiteral("１つ以上の Base データをセットして下さい！"));
        return;
    }
    Screens::unload(Screen::Choice);
    Screens::show(Screen::Recipe);
}

void frmChoice::cmdtoBaseAdd_Click() {
    Screens::unload(Screen::Choice);
    Screens::show(Screen::BaseAdd);
}

void frmChoice::cmdModori_Click() {
    Screens::unload(Screen::Choice);
    Screens::show(Screen::Cover);
}

void frmChoice::cmdEnd_Click() {
    Ui::End();
}

void frmChoice::frameClosed() {
    cmdEnd_Click();
}

void frmChoice::paintEvent(QPaintEvent* event) {
    // The window paints its own background too (it is opaque), so no pixel of a
    // tile is filled twice.
    QPainter painter(this);
    QRegion background = event->region();
    for (const ColourTile* tile : lblColorTile) {
        if (background.intersects(tile->geometry())) {
            painter.fillRect(tile->geometry(), tile->backColor());
            background -= tile->geometry();
        }
    }
    const QColor face = palette().color(QPalette::Window);
    for (const QRect& rect : background) {
        painter.fillRect(rect, face);
    }
}

void frmChoice::Timer1_Timer() {
    const MosaicDraw draw = DrawMosaic();
    // The slot labels, not the blend's tables, are what the mosaic mirrors.
    std::array<QColor, kSlotCount + 1> slotColours;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        slotColours[static_cast<std::size_t>(slot)] =
            Ui::labelColour(lblChoice[static_cast<std::size_t>(slot)]);
    }
    for (int tile = 0; tile < kTiles; ++tile) {
        const int slot = MosaicSlotOf(draw[static_cast<std::size_t>(tile)]);
        if (slot > 0) {
            lblColorTile[static_cast<std::size_t>(tile)]->setBackColor(
                slotColours[static_cast<std::size_t>(slot)]);
        }
    }
}

void frmChoice::cmdSample_Click(int index) {
    SampleDeleteMode = index != 0;
    QString message;
    const int found = LoadSampleData(QString(), &message);
    if (found == kSampleFileUnreadable) {
        Host::MsgBox(message, Host::vbCritical);
        return;
    }
    if (found == kNoSampleFile) {
        Host::MsgBox(QStringLiteral("[%1] がありません！").arg(kSampleFile));
        return;
    }
    if (!SampleData.present() || SampleData.rowCount() == 0) {
        Host::MsgBox(QStringLiteral("[%1] にデータがありません！").arg(kSampleFile));
        return;
    }
    QStringList names;
    names.reserve(SampleData.rowCount());
    for (int row = 1; row <= SampleData.rowCount(); ++row) {
        names.append(SampleData(kRecipeNameCell, row));
    }
    std::stable_sort(names.begin(), names.end(), Catalogue::lessIgnoringCase);
    SampleList->clear();
    SampleList->addItems(names);
    SampleList->show();
}

void frmChoice::SampleList_Click() {
    const int position = selectedPosition(SampleList);
    if (position < 0) {
        return;
    }
    const QString name = SampleList->item(position)->text();
    QString message;
    const int row = LoadSampleData(name, &message);
    if (row == kSampleFileUnreadable) {
        Host::MsgBox(message, Host::vbCritical);
        return;
    }
    if (row <= kSampleNotFound) {
        return;  // an entry without a name finds no sample; the list stays
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString code = SampleData(slotCodeCell(slot), row);
        PlaceInSlot(slot, code, FindBaseRow(code));
    }
    showBlend();
    SampleList->hide();
    if (SampleDeleteMode && Host::MsgBox(name + QStringLiteral(" をデータから削除しますか？"),
                                         Host::vbOKCancel, QStringLiteral("試作処方一覧")) == Host::vbOK) {
        DeleteSample(row, name);
    }
}

void frmChoice::DeleteSample(int row, const QString& name) {
    QString message;
    if (!RewriteSampleFile(name, &message)) {
        // An empty message: the user declined to create the data folder and knows.
        if (!message.isEmpty()) {
            Host::MsgBox(message, Host::vbCritical);
        }
        return;
    }
    DeleteSampleData(row);
    CmdClear_Click();
}
