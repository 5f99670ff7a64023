#pragma once

#include "app/Form.h"
#include "app/print/Printer.h"
#include "data/blend/BlendFigures.h"

#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Module1 {
class Blend;
class SafeWriter;
class SampleStore;
}  // namespace Module1

// The recipe screen: the blend it is handed, as a grid, saved as a sample among
// the samples it is handed, and printed (or written as a PDF through the writer it
// is handed). "to Picking" and "End" are told as signals.
class frmRecipe : public Form {
    Q_OBJECT
  public:
    frmRecipe(Shell& shell, Module1::SampleStore& samples, const Module1::Blend& blend,
              const Module1::SafeWriter& writer);

    Load Form_Load() override;

    // The keys the recipe name's box reacts to.
    enum class KeyAscii { Enter = 13 };
    void txtReceName_KeyPress(KeyAscii key);
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdtoChoice_Click();
    void cmdEnd_Click();

    // Whether the name may be saved; a refusal has shown its message.
    enum class NameCheck { Accepted, Refused };
    NameCheck CheckRecipeName(const QString& name);

  signals:
    void pickingRequested();
    void endRequested();

  protected:
    void frameClosed() override;

  private:
    Layout layout();
    // No printer to print on: offers the same checklist as a PDF file.
    void offerPdf(const QString& recipeName, const Printer::Document& checklist, const QString& reason);

    Module1::SampleStore& samples_;
    const Module1::Blend& blend_;
    const Module1::SafeWriter& writer_;  // the checklist as a PDF

    // lblBaseHyoji(0 … 5): the column headers, one per slot.
    std::array<QLabel*, Module1::kSlotCount> lblBaseHyoji{};
    // lblSeibun1 … lblSeibun6, each (0 … 4): lblSeibun[positionOf(slot)][positionOf(element)].
    std::array<std::array<QLabel*, Module1::kElementCount>, Module1::kSlotCount> lblSeibun{};
    QLabel* Label1 = nullptr;  // the element figures, wrapped in their narrow box
    QLineEdit* txtReceName = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdtoChoice = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEnd = nullptr;
};
