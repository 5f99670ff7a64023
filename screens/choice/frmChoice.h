#pragma once

#include "app/Form.h"
#include "data/blend/BlendFigures.h"

#include <array>

class Mosaic;
class QLabel;
class QListView;
class QListWidget;
class QTimer;
class Screens;
namespace Desktop {
class EntryList;
}
namespace Module1 {
struct SampleLookup;
class BaseCatalogue;
class Blend;
class RandomGenerator;
class SampleStore;
}  // namespace Module1

// The picking screen: the base list, the six blend slots, the colour mosaic and
// the saved-sample list. It reads the catalogue when it loads, places bases into
// the blend, reads and deletes saved samples, and draws the mosaic with the
// program's generator: the objects it is handed.
class frmChoice : public Form {
    Q_OBJECT
  public:
    frmChoice(Screens& screens, Module1::BaseCatalogue& catalogue, Module1::SampleStore& samples,
              Module1::Blend& blend, Module1::RandomGenerator& random);

    void Form_Load() override;

    // The blend's slots.
    // Empties the blend; the cover's "Start" has it done before the screen shows.
    void CmdClear_Click();
    // Shows the blend again against the catalogue just read: codes that left it go black.
    void RefreshSlots();
    // Caption and background of a slot label: the palette colour of the index, or
    // the button-face colour for an empty code.
    static void SetSlotLabel(QLabel* label, const QString& code, int colourIndex);
    // The record of the base table holding the code, 0 when none (BaseCatalogue::FindBaseRow).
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

  protected:
    void frameClosed() override;

  private:
    void fillSlot(int slot);
    // The six slot labels from the blend's codes and colours.
    void showBlend();
    // Fills the saved-sample list from the sample table and shows it, or says why not.
    void fillSampleList();
    // Tells that a chosen sample is no longer in the file, and fills the list anew.
    void sampleGone(const QString& name);
    // LoadSampleData, with the questions it may need asked.
    Module1::SampleLookup lookUp(const QString& name);
    QLabel* slotLabel(int slot) const { return lblChoice[Module1::positionOf(slot)]; }

    Screens& screens_;
    Module1::BaseCatalogue& catalogue_;
    Module1::SampleStore& samples_;
    Module1::Blend& blend_;
    Module1::RandomGenerator& random_;

    // Whether a choice in the saved-sample list offers to delete the sample: set by
    // the button that showed the list, false after every load.
    bool SampleDeleteMode = false;

    std::array<QLabel*, Module1::kSlotCount> lblChoice{};  // lblChoice1 to lblChoice6
    Mosaic* lblColorTile;
    QListView* lstIchilan;
    // What lstIchilan shows: the catalogue's base list as the last load read it.
    Desktop::EntryList* baseEntries;
    QListWidget* SampleList;
    QTimer* Timer1;
};
