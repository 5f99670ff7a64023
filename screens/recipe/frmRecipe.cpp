#include "frmRecipe.h"

#include "DataPath.h"
#include "FileDialog.h"
#include "Host.h"
#include "Palette.h"
#include "Printer.h"
#include "RecipePrintout.h"
#include "SampleStore.h"
#include "Screens.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace Module1;

namespace {

const QString kEmptyName = QStringLiteral("Recipe Name を入力して下さい！");
const QString kNameTaken = QStringLiteral("指定されたRecipe Name はすでに存在します！");
// The sample file splits its lines at every comma and drops every double quote,
// and a line break would split the sample in two: such a name would not come back.
const QString kNameUnsafe = QStringLiteral("Recipe Name に「,」「\"」や改行は使えません！");
const QString kSaveTitle = QStringLiteral("ベースデータ保存");

bool fitsTheSampleFile(const QString& name) {
    return !name.contains(u',') && !name.contains(u'"') && !name.contains(u'\r') && !name.contains(u'\n');
}

// The checklist's PDF is named after the recipe, with what no file name may hold replaced.
QString proposedPdfPath(const QString& recipeName) {
    QString base = recipeName.trimmed();
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(c)) {
            c = u'_';
        }
    }
    if (base.isEmpty()) {
        base = QStringLiteral("Recipe");
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(base + QStringLiteral(".pdf"));
}

}  // namespace

frmRecipe::frmRecipe() : Form(QStringLiteral("frmRecipe"), QStringLiteral("Recipe")) {
    const QFont bold12 = Ui::gothic(12, true);
    const QFont standard = font();

    for (int i = 0; i < kSlotCount; ++i) {
        QLabel* header = addLabel(QStringLiteral("lblBaseHyoji_%1").arg(i), QStringLiteral("Label4"),
                                  {56 + 120 * i, 88, 97, 25}, bold12);
        Ui::paintLabel(header, Ui::buttonFace());
        lblBaseHyoji[i] = header;
    }
    for (int s = 1; s <= kSlotCount; ++s) {
        for (int i = 0; i < kElementCount; ++i) {
            QLabel* cell = addLabel(QStringLiteral("lblSeibun%1_%2").arg(s).arg(i), QStringLiteral("Label1"),
                                    {48 + 120 * (s - 1), 120 + 48 * i, 113, 41}, standard);
            cell->setWordWrap(true);
            lblSeibun[s - 1][i] = cell;
        }
    }

    Label4 =
        addLabel(QStringLiteral("Label4"), QStringLiteral("Measureing Ratio"), {120, 392, 105, 17}, standard);
    Label1 = addLabel(QStringLiteral("Label1"),
                      QStringLiteral("Column      47        18         7         3         1"),
                      {72, 416, 65, 97}, Ui::gothic(11.25, true));
    Label1->setWordWrap(true);
    Label2 = addLabel(QStringLiteral("Label2"), QStringLiteral("Row   72  60  51  45  39  33"),
                      {144, 456, 233, 33}, bold12);
    Label3 = addLabel(QStringLiteral("Label3"), QStringLiteral("Recipe Name"), {456, 400, 81, 17}, standard);

    txtReceName = new QLineEdit(this);
    txtReceName->setObjectName(QStringLiteral("txtReceName"));
    txtReceName->setGeometry(432, 416, 113, 25);
    txtReceName->setFont(bold12);

    cmdSave = addButton(QStringLiteral("cmdSave"), QStringLiteral("Save"), {432, 448, 113, 33},
                        QColor(255, 128, 255), bold12);
    cmdtoChoice = addButton(QStringLiteral("cmdtoChoice"), QStringLiteral("to Picking"), {560, 464, 105, 33},
                            QColor(255, 255, 128), bold12);
    cmdPrint = addButton(QStringLiteral("cmdPrint"), QStringLiteral("Print"), {432, 488, 113, 33},
                         QColor(128, 255, 255), bold12);
    cmdEnd = addButton(QStringLiteral("cmdEnd"), QStringLiteral("End"), {696, 456, 49, 49},
                       QColor(255, 192, 128), bold12);
    // Enter in the name box moves to "Save"; Enter on a focused button presses it,
    // so name, Enter, Enter saves.
    for (QPushButton* button : {cmdSave, cmdtoChoice, cmdPrint, cmdEnd}) {
        button->setAutoDefault(true);
    }

    setTabOrder(txtReceName, cmdSave);
    setTabOrder(cmdSave, cmdtoChoice);
    setTabOrder(cmdtoChoice, cmdPrint);
    setTabOrder(cmdPrint, cmdEnd);

    connect(txtReceName, &QLineEdit::returnPressed, this,
            [this] { Ui::runHandler("txtReceName_KeyPress", [this] { txtReceName_KeyPress(13); }); });
    onClick(cmdSave, "cmdSave_Click", &frmRecipe::cmdSave_Click);
    onClick(cmdtoChoice, "cmdtoChoice_Click", &frmRecipe::cmdtoChoice_Click);
    onClick(cmdPrint, "cmdPrint_Click", &frmRecipe::cmdPrint_Click);
    onClick(cmdEnd, "cmdEnd_Click", &frmRecipe::cmdEnd_Click);
}

void frmRecipe::Form_Load() {
    for (int e = 1; e <= kElementCount; ++e) {
        for (int s = 1; s <= kSlotCount; ++s) {
            lblSeibun[s - 1][e - 1]->setText(ChoiceSeibun[s][e]);
        }
    }
    for (int e = 1; e <= kElementCount; ++e) {
        for (int s = 1; s <= kSlotCount; ++s) {
            Ui::paintLabel(lblSeibun[s - 1][e - 1], QColor::fromRgb(QBColor(ChoiceColor[s])));
        }
    }
    for (int s = 1; s <= kSlotCount; ++s) {
        lblBaseHyoji[s - 1]->setText(ChoiceCode[s]);
    }
    txtReceName->setFocus();
}

void frmRecipe::txtReceName_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) {
        cmdSave->setFocus();
    }
}

int frmRecipe::CheckRecipeName(const QString& name) {
    if (name.isEmpty()) {
        Host::MsgBox(kEmptyName);
        return -1;
    }
    if (!fitsTheSampleFile(name)) {
        Host::MsgBox(kNameUnsafe);
        return -1;
    }
    QString message;
    const int row = LoadSampleData(name, &message);
    if (row == kSampleFileUnreadable) {
        Host::MsgBox(message, Host::vbCritical);
        return -1;
    }
    if (row >= 1) {
        Host::MsgBox(kNameTaken);
        return -1;
    }
    return 0;
}

void frmRecipe::cmdSave_Click() {
    if (CheckRecipeName(txtReceName->text()) < 0) {
        txtReceName->setFocus();
        return;
    }
    if (Host::MsgBox(QStringLiteral("[") + kSampleFile + QStringLiteral("]を保存しますか？"),
                     Host::vbOKCancel + Host::vbQuestion, kSaveTitle) != Host::vbOK) {
        return;
    }
    const QString name = txtReceName->text();
    QString message;
    if (!AppendSampleFile(name, &message)) {
        // An empty message: the user declined to create the data folder and knows.
        if (!message.isEmpty()) {
            Host::MsgBox(message, Host::vbCritical);
        }
        return;
    }
    AddSampleData(name);
    cmdtoChoice->setFocus();
}

void frmRecipe::cmdPrint_Click() {
    const QString name = txtReceName->text();
    const QStringList lines = RecipePrintout::lines(name);
    QString reason;
    const std::unique_ptr<Printer::Document> printer = Printer::openDefaultPrinter(&reason);
    if (!printer) {
        offerPdf(name, lines, reason);
        return;
    }
    RecipePrintout::print(*printer, lines);
    if (!printer->endDoc(&reason)) {
        Host::MsgBox(QStringLiteral("印刷できませんでした。\n") + reason, Host::vbCritical);
    }
}

void frmRecipe::offerPdf(const QString& recipeName, const QStringList& lines, const QString& reason) {
    if (Host::MsgBox(QStringLiteral("プリンタがないため印刷できません。\n%1\n\n同じチェックリストを PDF "
                                    "ファイルに保存しますか？")
                         .arg(reason),
                     Host::vbOKCancel + Host::vbQuestion) != Host::vbOK) {
        return;
    }
    const QString path =
        Ui::getSaveFileName(this, QStringLiteral("PDF ファイルに保存"), proposedPdfPath(recipeName),
                            QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) {
        return;
    }
    const std::unique_ptr<Printer::Document> pdf = Printer::openPdfFile(path);
    RecipePrintout::print(*pdf, lines);
    QString failure;
    if (!pdf->endDoc(&failure)) {
        Host::MsgBox(QStringLiteral("PDF ファイルを保存できませんでした。\n") + failure, Host::vbCritical);
    }
}

void frmRecipe::cmdtoChoice_Click() {
    Screens::unload(Screen::Recipe);
    Screens::show(Screen::Choice);
}

void frmRecipe::cmdEnd_Click() {
    Ui::End();
}

void frmRecipe::frameClosed() {
    cmdEnd_Click();
}
