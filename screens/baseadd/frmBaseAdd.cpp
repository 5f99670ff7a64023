#include "frmBaseAdd.h"

#include "BaseCatalogue.h"
#include "BaseCodeError.h"
#include "Cp932.h"
#include "DataPath.h"
#include "Host.h"
#include "Palette.h"
#include "PaletteLegend.h"
#include "Screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <limits>
#include <vector>

using namespace Module1;

namespace {

const QString kNewRecord = QStringLiteral("/新規");
constexpr int kSwatchPitch = 40;

// Starts from the given font each time, so a caption that got shorter grows back.
void fitCaption(QLabel* label, const QFont& font) {
    label->setFont(Ui::fittingFont(font, label->text(), label->width()));
}

}  // namespace

frmBaseAdd::frmBaseAdd() : Form(QStringLiteral("frmBaseAdd"), QStringLiteral("Base Register")) {
    // Labels without a font of their own use the screen's default: the Gothic at 9 pt.
    setFont(Ui::gothic(9, false));
    const QFont plain = font();
    const QFont bold = Ui::gothic(12, true);

    for (int i = 0; i < kPaletteSize; ++i) {
        Picture2[i] = addLabel(QStringLiteral("Picture2_%1").arg(i), QString(),
                               {120 + kSwatchPitch * i, 56, 33, 33}, plain);
        // The swatches are stops of the tab order like the other controls, but react to nothing.
        Picture2[i]->setFocusPolicy(Qt::TabFocus);
    }
    QLabel* const label2 =
        addLabel(QStringLiteral("Label2"), QStringLiteral("QBColor(i)"), {48, 96, 57, 17}, plain);
    // Seven blanks and a two-digit number a group, one group under each swatch.
    QString legend;
    for (int i = 0; i < kPaletteSize; ++i) {
        legend += QStringLiteral("       %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    auto* legendLabel = new PaletteLegend(legend, 120 + 33 / 2.0 - 104, kSwatchPitch, this);
    legendLabel->setObjectName(QStringLiteral("Label3"));
    legendLabel->setGeometry(104, 96, 649, 25);
    legendLabel->setFont(plain);
    QLabel* const label4 =
        addLabel(QStringLiteral("Label4"), QStringLiteral("Base Registerd"), {56, 136, 89, 17}, plain);

    lstIchilan = new QListWidget(this);
    lstIchilan->setObjectName(QStringLiteral("lstIchilan"));
    lstIchilan->setGeometry(24, 160, 129, 340);
    lstIchilan->setFont(bold);
    lstIchilan->setSelectionMode(QAbstractItemView::SingleSelection);
    lstIchilan->setSortingEnabled(false);
    // Every entry is one line of the same font: lets a long catalogue open quickly.
    lstIchilan->setUniformItemSizes(true);

    QLabel* const label5 =
        addLabel(QStringLiteral("Label5"), QStringLiteral("Rec. No."), {648, 144, 49, 25}, plain);
    lblRec = addLabel(QStringLiteral("lblRec"), QString(), {656, 176, 65, 41}, bold);
    QLabel* const label6 =
        addLabel(QStringLiteral("Label6"), QStringLiteral("*Base Code Standard"), {296, 168, 129, 17}, plain);
    QLabel* const label7 =
        addLabel(QStringLiteral("Label7"), QStringLiteral("Name(XXXX)+Color(00)+Number(00)"),
                 {336, 192, 193, 17}, plain);
    for (QLabel* label : {label2, label4, label5, label6, label7}) {
        fitCaption(label, plain);
    }

    Label1[0] = addLabel(QStringLiteral("Label1_0"), QStringLiteral("Base Code"), {248, 224, 97, 25}, bold);
    for (int i = 1; i < kFieldCount; ++i) {
        const int height = i == 2 ? 17 : 25;
        Label1[i] = addLabel(QStringLiteral("Label1_%1").arg(i), QStringLiteral("Element %1").arg(i),
                             {160, 240 + 48 * i, 81, height}, bold);
    }
    for (int i = 0; i < kFieldCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtBaseData_%1").arg(i));
        box->setGeometry(i == 0 ? QRect(360, 216, 153, 33) : QRect(248, 232 + 48 * i, 337, 33));
        box->setFont(bold);
        // Any text of any length: nothing restricts what is typed.
        box->setMaxLength(std::numeric_limits<int>::max());
        txtBaseData[i] = box;
    }

    const QColor stepColour(192, 192, 255);
    cmdRew = addButton(QStringLiteral("cmdRew"), QStringLiteral("<<"), {608, 232, 49, 49}, stepColour, bold);
    cmdFF = addButton(QStringLiteral("cmdFF"), QStringLiteral(">>"), {680, 232, 49, 49}, stepColour, bold);
    cmdAdd = addButton(QStringLiteral("cmdAdd"), QStringLiteral("Data Setting"), {608, 328, 121, 41},
                       QColor(128, 255, 128), bold);
    cmdModori = addButton(QStringLiteral("cmdModori"), QStringLiteral("Back to Menu"), {608, 392, 121, 41},
                          QColor(255, 255, 128), bold);
    cmdExit = addButton(QStringLiteral("cmdExit"), QStringLiteral("Save and End"), {608, 456, 121, 41},
                        QColor(255, 192, 128), bold);

    // The code box first, so it holds the focus when the screen opens; the legend's
    // swatches come between the step buttons and "Back to Menu", the list last.
    std::vector<QWidget*> order{txtBaseData.begin(), txtBaseData.end()};
    order.insert(order.end(), {cmdAdd, cmdExit, cmdRew, cmdFF});
    order.insert(order.end(), Picture2.begin(), Picture2.end());
    order.insert(order.end(), {cmdModori, lstIchilan});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    txtBaseData[0]->setFocus();

    onClick(cmdFF, "cmdFF_Click", &frmBaseAdd::cmdFF_Click);
    onClick(cmdRew, "cmdRew_Click", &frmBaseAdd::cmdRew_Click);
    onClick(cmdAdd, "cmdAdd_Click", &frmBaseAdd::cmdAdd_Click);
    onClick(cmdModori, "cmdModori_Click", &frmBaseAdd::cmdModori_Click);
    onClick(cmdExit, "cmdExit_Click", &frmBaseAdd::cmdExit_Click);
    // A choice by keyboard or mouse changes the selection; a click on the entry
    // already selected chooses it again (and so discards typed text, like any move).
    const auto choose = [this] { Ui::runHandler("lstIchilan_Click", [this] { lstIchilan_Click(); }); };
    connect(lstIchilan, &QListWidget::itemSelectionChanged, this, choose);
    connect(lstIchilan, &QListWidget::itemClicked, this, choose);
}

QString frmBaseAdd::ListEntry(int record, const QString& code) {
    return QString::number(record) + QStringLiteral("  ") + code;
}

void frmBaseAdd::Form_Load() {
    for (int i = 0; i < kPaletteSize; ++i) {
        Ui::paintLabel(Picture2[i], QColor::fromRgb(QBColor(i)));
    }

    int n = 0;
    const FileRead read = LoadBaseCatalogueForRegister(&n);
    if (read.status == FileRead::Failed) {
        // Never open onto a catalogue that could not be read: saving would overwrite it with less.
        Host::MsgBox(read.message, Host::vbCritical);
        Screens::unload(Screen::BaseAdd);
        Screens::show(Screen::Cover);
        return;
    }

    if (n == 0) {
        ClearRecord();
        RecNo = 1;
        RecCount = 0;
        setCounter();
        return;
    }
    RecCount = n;
    QStringList entries;
    entries.reserve(n);
    for (int r = 1; r <= n; ++r) {
        entries.append(ListEntry(r, BaseData(1, r)));
    }
    lstIchilan->addItems(entries);
    RecNo = 1;
    selectEntry(0);
    ShowRecord();
    setCounter();
}

void frmBaseAdd::ShowRecord() {
    for (int i = 0; i < kFieldCount; ++i) {
        txtBaseData[i]->setText(BaseData(i + 1, RecNo));
    }
}

void frmBaseAdd::StoreRecord() {
    for (int i = 0; i < kFieldCount; ++i) {
        BaseData.set(i + 1, RecNo, txtBaseData[i]->text());
    }
}

void frmBaseAdd::ClearRecord() {
    for (QLineEdit* box : txtBaseData) {
        box->clear();
    }
}

void frmBaseAdd::setCounter() {
    lblRec->setText(RecNo > RecCount ? QString::number(RecNo) + kNewRecord
                                     : QStringLiteral("%1/%2").arg(RecNo).arg(RecCount));
    // Long record numbers of a large catalogue shrink rather than lose their digits.
    fitCaption(lblRec, Ui::gothic(12, true));
}

void frmBaseAdd::selectEntry(int position) {
    const QSignalBlocker quiet(lstIchilan);
    lstIchilan->setCurrentRow(position);
    if (position < 0) {
        lstIchilan->clearSelection();
    }
    // The blocked signal also kept the view from repainting the change.
    lstIchilan->viewport()->update();
}

void frmBaseAdd::cmdFF_Click() {
    if (RecNo == RecCount) {
        ClearRecord();
        ++RecNo;
        setCounter();
        selectEntry(-1);
    } else if (RecNo < RecCount) {
        ++RecNo;
        ShowRecord();
        setCounter();
        selectEntry(RecNo - 1);
    }
    txtBaseData[0]->setFocus();
}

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

void frmBaseAdd::lstIchilan_Click() {
    const QList<QListWidgetItem*> selected = lstIchilan->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    RecNo = lstIchilan->row(selected.first()) + 1;
    ShowRecord();
    setCounter();
}

bool frmBaseAdd::BaseCodeError(const QString& code) const {
    QStringList entries;
    entries.reserve(lstIchilan->count());
    for (int position = 0; position < lstIchilan->count(); ++position) {
        entries.append(lstIchilan->item(position)->text());
    }
    return ::BaseCodeError(code, entries, RecNo);
}

bool frmBaseAdd::boxesStorable() const {
    // The catalogue file quotes every text without escaping and is code page 932:
    // a double quote ends the text early when it is read back, a line break splits
    // the record, and a character outside the code page cannot be written at all.
    for (int i = 0; i < kFieldCount; ++i) {
        const QString text = txtBaseData[i]->text();
        const QString caption = Label1[i]->text();
        QString problem;
        if (text.contains(u'"')) {
            problem = QStringLiteral("[%1] にダブルクォーテーション (\") は使えません。").arg(caption);
        } else if (text.contains(u'\r') || text.contains(u'\n')) {
            problem = QStringLiteral("[%1] に改行は使えません。").arg(caption);
        } else if (const QString character = Cp932::firstUnencodable(text); !character.isEmpty()) {
            problem = QStringLiteral("[%1] の %2 はファイルに保存できない文字です。").arg(caption, character);
        }
        if (!problem.isEmpty()) {
            Host::MsgBox(problem, Host::vbOKOnly);
            return false;
        }
    }
    return true;
}

void frmBaseAdd::cmdAdd_Click() {
    if (BaseCodeError(txtBaseData[0]->text()) || !boxesStorable()) {
        return;  // refused and told; the typed texts stay for correction
    }
    const QString entry = ListEntry(RecNo, txtBaseData[0]->text());
    if (RecNo > RecCount) {
        ++RecCount;
        setCounter();
        BaseData.appendRecord();
        lstIchilan->addItem(entry);
    } else {
        lstIchilan->item(RecNo - 1)->setText(entry);
    }
    StoreRecord();
}

void frmBaseAdd::cmdExit_Click() {
    const int answer =
        Host::MsgBox(QStringLiteral("[%1]を保存して終了しますか？").arg(kBaseFile),
                     Host::vbYesNoCancel + Host::vbQuestion, QStringLiteral("ベースデータ保存"));
    if (answer == Host::vbNo) {
        Ui::End();
        return;
    }
    if (answer != Host::vbYes) {
        return;
    }
    QString message;
    if (!SaveBaseCatalogue(RecCount, &message)) {
        // No path (the data folder was not created) or a failed write: stay with every
        // change still in the table. A failed write left the old file as it was.
        if (!message.isEmpty()) {
            Host::MsgBox(message, Host::vbCritical);
        }
        return;
    }
    Ui::End();
}

void frmBaseAdd::cmdModori_Click() {
    Screens::unload(Screen::BaseAdd);
    Screens::show(Screen::Cover);
}

void frmBaseAdd::frameClosed() {
    cmdExit_Click();
}
