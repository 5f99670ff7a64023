#pragma once

#include "app/Form.h"
#include "data/blend/BlendFigures.h"

#include <array>

class Mosaic;
class PickingList;
class QLabel;
class QListView;
class QPushButton;
class QTimer;
class SavedSamples;
class SlotLabel;
class WrapButton;
namespace Module1 {
struct SampleLookup;
class BaseCatalogue;
class Blend;
class PickingReading;
class RandomGenerator;
class SampleStore;
}  // namespace Module1

// The picking screen: the base list, the six blend slots, the colour mosaic and
// the saved-sample list. It reads the catalogue when it loads, places bases into
// the blend, reads and deletes saved samples, and draws the mosaic with the
// program's generator: the objects it is handed. Its ways out ("to Recipe", "Base
// Register", "Back to Menu", "END") are told as signals.
class frmChoice : public Form {
    Q_OBJECT
  public:
    frmChoice(Shell& shell, Module1::BaseCatalogue& catalogue, Module1::SampleStore& samples,
              Module1::Blend& blend, Module1::RandomGenerator& random);

    Load Form_Load() override;

    // The blend's slots.
    // Empties the blend; the cover's "Start" has it done before the screen shows.
    void CmdClear_Click();
    // Shows the blend again against the catalogue just read: codes that left it go black.
    void RefreshSlots();
    // Caption and background of a slot label: the palette colour of the index, or
    // the button-face colour for an empty code.
    static void SetSlotLabel(QLabel* label, const QString& code, int colourIndex);
    // The record of the base table holding the code, 0 when none (PickingReading::FindBaseRow).
    int FindBaseRow(const QString& code) const;

    void lstIchilan_Click();
    void cmdtoRecepi_Click();
    void cmdtoBaseAdd_Click();
    void cmdModori_Click();
    void cmdEnd_Click();

    // The mosaic: one tick repaints the 30 tiles from the slot labels' colours.
    void Timer1_Timer();

    // The saved-sample list: 0 "Sample Read", 1 "Sample Delete".
    void cmdSample_Click(int index);
    void SampleList_Click();
    // Deletes the sample of that name from the file and the table, then empties the blend.
    void DeleteSample(const QString& name);

  signals:
    void recipeRequested();
    void registerRequested();
    void menuRequested();
    void endRequested();

  protected:
    void frameClosed() override;

  private:
    Layout layout();
    // Fills the slot from the base list's selection; false when nothing is selected.
    bool fillSlot(int slot);
    // The six slot labels from the blend's codes, colours and elements.
    void showBlend();
    void showSlot(int slot);
    // Shows the saved-sample list over the sample table read anew, or says why not.
    void fillSampleList();
    // Tells that a chosen sample is no longer in the file, and shows the list anew.
    void sampleGone(const QString& name);
    // LoadSampleData, with the questions it may need asked.
    Module1::SampleLookup lookUp(const QString& name);
    SlotLabel* slotLabel(int slot) const { return lblChoice[Module1::positionOf(slot)]; }

    Module1::BaseCatalogue& catalogue_;
    Module1::SampleStore& samples_;
    Module1::Blend& blend_;
    Module1::RandomGenerator& random_;
    // The catalogue as this screen's load read it.
    const Module1::PickingReading* picking_ = nullptr;

    // Whether a choice in the saved-sample list offers to delete the sample: set by
    // the button that showed the list, false after every load.
    bool SampleDeleteMode = false;

    std::array<SlotLabel*, Module1::kSlotCount> lblChoice{};  // lblChoice1 to lblChoice6
    Mosaic* lblColorTile = nullptr;
    QListView* lstIchilan = nullptr;
    PickingList* baseEntries = nullptr;
    QListView* SampleList = nullptr;
    SavedSamples* sampleEntries = nullptr;
    std::array<WrapButton*, 2> cmdSample{};
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdtoRecepi = nullptr;
    QPushButton* cmdtoBaseAdd = nullptr;
    QPushButton* cmdModori = nullptr;
    QPushButton* cmdEnd = nullptr;
    QTimer* Timer1 = nullptr;
};
