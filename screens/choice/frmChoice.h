#pragma once

#include "app/Form.h"
#include "data/blend/BlendFigures.h"
#include "data/catalogue/BaseList.h"

#include <array>

class Mosaic;
class QLabel;
class QListView;
class QListWidget;
namespace Desktop {
class EntryList;
}
class QTimer;

// The picking screen: the base list, the six blend slots, the colour mosaic and
// the saved-sample list.
class frmChoice : public Form {
    Q_OBJECT
  public:
    frmChoice();

    void Form_Load() override;

    // The blend's slots.
    // Empties the blend; the cover's "Start" calls it before showing the screen.
    void CmdClear_Click();
    // Shows the blend again against the catalogue just read: codes that left it go black.
    void RefreshSlots();
    // Caption and background of a slot label: the palette colour of the index, or
    // the button-face colour for an empty code.
    static void SetSlotLabel(QLabel* label, const QString& code, int colourIndex);
    // The record of the base table holding the code, 0 when none (see Module1::FindBaseRow).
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
    void DeleteSample(int row, const QString& name);

    int BaseCount = 0;
    bool SampleDeleteMode = false;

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
    QLabel* slotLabel(int slot) const { return lblChoice[Module1::positionOf(slot)]; }

    std::array<QLabel*, Module1::kSlotCount> lblChoice{};  // lblChoice1 to lblChoice6
    Mosaic* lblColorTile;
    QListView* lstIchilan;
    // What lstIchilan shows: the base list as last read, from state().baseData.
    Desktop::EntryList* baseEntries;
    Module1::Catalogue::BaseList baseList;
    QListWidget* SampleList;
    QTimer* Timer1;
};
