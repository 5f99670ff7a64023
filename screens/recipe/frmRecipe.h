#pragma once

#include "app/Form.h"
#include "app/print/Printer.h"
#include "data/blend/BlendFigures.h"

#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class Screens;
namespace Module1 {
class Blend;
class SampleStore;
}  // namespace Module1

// The recipe screen: the blend it is handed, as a grid, saved as a sample among
// the samples it is handed, and printed.
class frmRecipe : public Form {
    Q_OBJECT
  public:
    frmRecipe(Screens& screens, Module1::SampleStore& samples, const Module1::Blend& blend);

    void Form_Load() override;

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

  protected:
    void frameClosed() override;

  private:
    // No printer to print on: offers the same checklist as a PDF file.
    void offerPdf(const QString& recipeName, const Printer::Document& checklist, const QString& reason);

    Screens& screens_;
    Module1::SampleStore& samples_;
    const Module1::Blend& blend_;

    // lblBaseHyoji(0 … 5): the column headers, one per slot.
    std::array<QLabel*, Module1::kSlotCount> lblBaseHyoji{};
    // lblSeibun1 … lblSeibun6, each (0 … 4): lblSeibun[positionOf(slot)][positionOf(element)].
    std::array<std::array<QLabel*, Module1::kElementCount>, Module1::kSlotCount> lblSeibun{};
    QLineEdit* txtReceName;
    QPushButton* cmdSave;
    QPushButton* cmdtoChoice;
};
