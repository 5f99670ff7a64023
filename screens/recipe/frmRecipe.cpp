/*
 * Shows the blend as a grid with a column for each slot and a row for each element, saves it as a
 * named sample, and prints it as a checklist. Form_Load copies the blend into the labels, while
 * saving and printing read the blend itself, which this screen holds as const. A save runs through
 * the name check, a question and then the write, and each of the three can end it. A print that
 * finds no printer goes on to offer the same checklist as a PDF. Leaving for the picking screen or
 * the program's end is emitted as a signal.
 */
#include "screens/recipe/frmRecipe.h"

#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "app/desktop/Paint.h"
#include "app/print/Printer.h"
#include "data/DataPath.h"
#include "data/SafeWriter.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "screens/Asking.h"
#include "screens/ScreenTexts.h"
#include "screens/ToolTips.h"
#include "screens/Unwritten.h"
#include "screens/recipe/RecipePrintout.h"
#include "screens/recipe/RecipeTexts.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <array>

using namespace Module1;

namespace {

// The measuring figures in a row after a word, each right-aligned in its column:
// the first in a column of firstWidth characters, the others of width.
template <std::size_t N>
QString figureRow(const QString& word, const std::array<int, N>& figures, int firstWidth, int width) {
    // With the word "Row", the figures 7 and 12 and the widths 5 and 4, the result is "Row    7
    // 12". A figure wider than its column is not cut; it pushes the rest to the right.
    QString row = word;
    for (std::size_t i = 0; i < N; ++i) {
        row += QStringLiteral("%1").arg(figures[i], i == 0 ? firstWidth : width);
    }
    return row;
}

// The checklist's PDF is named after the recipe, with what no file name may hold replaced.
QString proposedPdfPath(const QString& recipeName) {
    // A recipe named " A/B " is proposed as "A_B.pdf": the outer spaces go first, then each
    // control character and each of the nine listed signs becomes an underscore.
    QString base = recipeName.trimmed();
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(c)) {
            c = u'_';
        }
    }
    // Printing does not check the name, so an empty one, or one of spaces only, can arrive here.
    if (base.isEmpty()) {
        base = QStringLiteral("Recipe");
    }
    // Qt returns an empty string when it can't determine the location, and a path it does return
    // need not exist. The home folder takes its place in both cases.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(base + QStringLiteral(".pdf"));
}

}  // namespace

// Controls without a font of their own use the program's: the Gothic at 9 pt.
Layout frmRecipe::layout() {
    using Kind = Control::Kind;
    const Control::Font bold12{12, true};
    Layout rows;
    for (int i = 0; i < kSlotCount; ++i) {
        // The captions here and in the grid below are placeholders until Form_Load writes the
        // blend's texts over them.
        rows.push_back({.name = QStringLiteral("lblBaseHyoji_%1").arg(i),
                        .kind = Kind::Label,
                        .rect = {56 + 120 * i, 88, 97, 25},
                        .caption = QStringLiteral("Label4"),
                        .font = bold12,
                        .back = Desktop::buttonFace(),
                        .into = lblBaseHyoji[static_cast<std::size_t>(i)]});
    }
    for (int s = 1; s <= kSlotCount; ++s) {
        for (int i = 0; i < kElementCount; ++i) {
            // In the names the slot counts from 1 and the element from 0. The third element of
            // slot 2 is lblSeibun2_2, at x = 48 + 120 = 168 and y = 120 + 48 * 2 = 216.
            rows.push_back({.name = QStringLiteral("lblSeibun%1_%2").arg(s).arg(i),
                            .kind = Kind::Label,
                            .rect = {48 + 120 * (s - 1), 120 + 48 * i, 113, 41},
                            .caption = QStringLiteral("Label1"),
                            .into = lblSeibun[positionOf(s)][static_cast<std::size_t>(i)]});
        }
    }
    // The captions of Label1 and Label2 are put together from the figure arrays, so a changed
    // figure shows here without an edit to the text.
    const QList<Control> rest = {
        {.name = "Label4", .kind = Kind::Label, .rect = {120, 392, 105, 17}, .caption = "Measureing Ratio"},
        // Wraps over several lines of its narrow box.
        {.name = "Label1",
         .kind = Kind::Label,
         .rect = {72, 416, 65, 97},
         .caption = figureRow(QStringLiteral("Column"), kElementFigures, 8, 10),
         .font = {11.25, true},
         .into = Label1},
        {.name = "Label2",
         .kind = Kind::Label,
         .rect = {144, 456, 233, 33},
         .caption = figureRow(QStringLiteral("Row"), kSlotFigures, 5, 4),
         .font = bold12},
        {.name = "Label3",
         .kind = Kind::Label,
         .rect = {456, 400, 81, 17},
         .caption = "Recipe Name",
         .buddy = "txtReceName"},
        {.name = "txtReceName",
         .kind = Kind::TextBox,
         .rect = {432, 416, 113, 25},
         .font = bold12,
         .tab = 1,
         .into = txtReceName},
        {.name = "cmdSave",
         .kind = Kind::Button,
         .rect = {432, 448, 113, 33},
         .caption = "Save",
         .font = bold12,
         .back = {255, 128, 255},
         .tab = 2,
         .into = cmdSave},
        {.name = "cmdtoChoice",
         .kind = Kind::Button,
         .rect = {560, 464, 105, 33},
         .caption = "to Picking",
         .font = bold12,
         .back = {255, 255, 128},
         .tab = 3,
         .into = cmdtoChoice},
        {.name = "cmdPrint",
         .kind = Kind::Button,
         .rect = {432, 488, 113, 33},
         .caption = "Print",
         .font = bold12,
         .back = {128, 255, 255},
         .tab = 4,
         .into = cmdPrint},
        {.name = "cmdEnd",
         .kind = Kind::Button,
         .rect = {696, 456, 49, 49},
         .caption = "End",
         .font = bold12,
         .back = {255, 192, 128},
         .tab = 5,
         .into = cmdEnd},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

frmRecipe::frmRecipe(Shell& shell, SampleStore& samples, const Blend& blend, const SafeWriter& writer)
    : Form(shell, QStringLiteral("frmRecipe"), QStringLiteral("Recipe")),
      samples_(samples),
      blend_(blend),
      writer_(writer) {
    // Sets the label, box and button pointers; the word wrap and the connections below need them.
    build(layout());
    for (int s = 1; s <= kSlotCount; ++s) {
        for (int e = 1; e <= kElementCount; ++e) {
            lblSeibun[positionOf(s)][positionOf(e)]->setWordWrap(true);
        }
    }
    Label1->setWordWrap(true);
    // Enter in the name box moves to "Save"; Enter on a focused button presses it
    // (Form::build), so name, Enter, Enter saves.

    connect(txtReceName, &QLineEdit::returnPressed, this, [this] {
        runGuarded(txtReceName->objectName(), "KeyPress", [this] { txtReceName_KeyPress(KeyAscii::Enter); });
    });
    onClick(cmdSave, &frmRecipe::cmdSave_Click);
    onClick(cmdtoChoice, &frmRecipe::cmdtoChoice_Click);
    onClick(cmdPrint, &frmRecipe::cmdPrint_Click);
    onClick(cmdEnd, &frmRecipe::cmdEnd_Click);
}

frmRecipe::Load frmRecipe::Form_Load() {
    // The same text goes to the cell and, together with its slot and element number, to its
    // accessible name, so both have to be set whenever the cell changes.
    for (int e = 1; e <= kElementCount; ++e) {
        for (int s = 1; s <= kSlotCount; ++s) {
            QLabel* cell = lblSeibun[positionOf(s)][positionOf(e)];
            cell->setText(blend_.ChoiceSeibun(s, e));
            cell->setAccessibleName(RecipeTexts::cellName(s, e, blend_.ChoiceSeibun(s, e)));
        }
    }
    for (int e = 1; e <= kElementCount; ++e) {
        for (int s = 1; s <= kSlotCount; ++s) {
            // The colour belongs to the slot, so all cells of a column are painted alike.
            Desktop::paintLabel(lblSeibun[positionOf(s)][positionOf(e)],
                                QColor::fromRgb(QBColor(blend_.ChoiceColor(s))));
        }
    }
    for (int s = 1; s <= kSlotCount; ++s) {
        lblBaseHyoji[positionOf(s)]->setText(blend_.ChoiceCode(s));
        lblBaseHyoji[positionOf(s)]->setAccessibleName(RecipeTexts::headerName(s, blend_.ChoiceCode(s)));
        // The whole code, which a long one is cut off at the header's edge, and its elements.
        lblBaseHyoji[positionOf(s)]->setToolTip(
            ToolTips::base(blend_.ChoiceCode(s), blend_.slot(s).elements));
    }
    txtReceName->setFocus();
    return Load::Done;
}

void frmRecipe::txtReceName_KeyPress(KeyAscii key) {
    if (key == KeyAscii::Enter) {
        cmdSave->setFocus();
    }
}

frmRecipe::NameCheck frmRecipe::CheckRecipeName(const QString& name) {
    // The name is judged by itself before the sample file is touched. Each refusal has already
    // shown its message when it returns, so the caller has nothing left to tell.
    switch (Samples::nameProblem(name)) {
        case Samples::NameProblem::Empty:
            box(RecipeTexts::emptyName());
            return NameCheck::Refused;
        case Samples::NameProblem::CommaOrQuote:
            box(RecipeTexts::nameUnsafe());
            return NameCheck::Refused;
        case Samples::NameProblem::None:
            break;
    }
    const SampleLookup found = withAnswers(
        *this, [this, &name](const Consent& consent) { return samples_.LoadSampleData(name, consent); });
    // An unreadable file refuses the name, as nothing can then be said about whether it is taken.
    if (found.status == SampleLookup::Status::Unreadable) {
        box(found.message, {.icon = Desktop::Icon::Critical});
        return NameCheck::Refused;
    }
    if (found.status == SampleLookup::Status::Found) {
        box(RecipeTexts::nameTaken());
        return NameCheck::Refused;
    }
    // Any other result of the lookup counts as the name being free.
    return NameCheck::Accepted;
}

void frmRecipe::cmdSave_Click() {
    // Puts the cursor back in the name box, where a refused name can be corrected at once.
    if (CheckRecipeName(txtReceName->text()) == NameCheck::Refused) {
        txtReceName->setFocus();
        return;
    }
    // Any answer but Ok ends the save before anything is written, and the name stays in the box.
    if (box(RecipeTexts::saveQuestion(kSampleFile), {Desktop::Buttons::OkCancel, Desktop::Icon::Question},
            ScreenTexts::saveTitle()) != Desktop::Answer::Ok) {
        return;
    }
    const QString name = txtReceName->text();
    // The earlier check does not settle the matter, because the file can change while the question
    // is open; save reports a taken name itself.
    const WriteResult saved = withAnswers(
        *this, [this, &name](const Consent& consent) { return samples_.save(name, blend_, consent); });
    if (saved.status == WriteStatus::NameTaken) {
        // Saved by another copy of the program while the question stood.
        box(RecipeTexts::nameTaken());
        txtReceName->setFocus();
        return;
    }
    // Comes after the test for a taken name, which has its own message and returns to the name
    // box.
    if (!saved.written()) {
        tellUnwritten(*this, saved);
        return;
    }
    // Moves the focus off "Save", so that another Enter leads to picking and does not start a
    // second save.
    cmdtoChoice->setFocus();
}

void frmRecipe::cmdPrint_Click() {
    // The name is taken as typed, without the check that saving makes; a blend can be printed
    // under a name already in use or under none.
    const QString name = txtReceName->text();
    const Printer::Document checklist = RecipePrintout::document(name, blend_);
    const Printer::Result printed = shell().print(checklist);
    switch (printed.outcome) {
        case Printer::Outcome::Printed:
            return;
        case Printer::Outcome::NoPrinter:
            // The finished checklist is passed on and not built again, so the PDF holds the same
            // lines the printer would have had.
            offerPdf(name, checklist, printed.reason);
            return;
        case Printer::Outcome::Failed:
            box(RecipeTexts::printFailed(printed.reason), {.icon = Desktop::Icon::Critical});
            return;
    }
}

void frmRecipe::offerPdf(const QString& recipeName, const Printer::Document& checklist,
                         const QString& reason) {
    // Nothing is written unless this question is answered with Ok and the dialog after it returns
    // a path.
    if (box(RecipeTexts::noPrinter(reason), {Desktop::Buttons::OkCancel, Desktop::Icon::Question}) !=
        Desktop::Answer::Ok) {
        return;
    }
    // The proposed path is only a starting point; what the dialog returns is where the file goes.
    const QString path =
        shell().saveFileName({this, RecipeTexts::pdfDialogTitle(), proposedPdfPath(recipeName),
                              QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    if (path.isEmpty()) {
        return;
    }
    const Printer::Result written = Printer::printToPdf(checklist, path, writer_);
    // printToPdf reports success as Printed, just as the printer does. A written file brings no
    // message.
    if (written.outcome != Printer::Outcome::Printed) {
        box(RecipeTexts::pdfFailed(written.reason), {.icon = Desktop::Icon::Critical});
    }
}

void frmRecipe::cmdtoChoice_Click() {
    emit pickingRequested();
}

void frmRecipe::cmdEnd_Click() {
    emit endRequested();
}

void frmRecipe::frameClosed() {
    // Closing the window ends in the same signal as the "End" button.
    cmdEnd_Click();
}
