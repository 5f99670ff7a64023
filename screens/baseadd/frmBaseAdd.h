#pragma once

#include "app/Form.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Palette.h"

#include <array>

class QLabel;
class QLineEdit;
class QListView;
class Screens;
namespace Desktop {
class EntryList;
}
namespace Module1 {
class BaseCatalogue;
}

// The register screen: the base catalogue one record at a time, entered, changed
// and saved. It reads the catalogue it is handed when it loads, changes its table
// with "Data Setting" and saves it with "Save and End".
//
// While the screen is open, with RecCount the catalogue's record count: 1 <= RecNo
// <= RecCount + 1 (RecCount + 1 is the new-record position); the register list
// holds exactly RecCount entries, the one at position p belonging to record p + 1;
// and the six boxes show record RecNo's fields whenever the user has not typed
// since the screen last filled them.
class frmBaseAdd : public Form {
    Q_OBJECT
  public:
    frmBaseAdd(Screens& screens, Module1::BaseCatalogue& catalogue);

    void Form_Load() override;

    void cmdFF_Click();
    void cmdRew_Click();
    void lstIchilan_Click();
    void cmdAdd_Click();
    void cmdExit_Click();
    void cmdModori_Click();

    // The six boxes from, into and out of record RecNo of the catalogue's table.
    void ShowRecord();
    void StoreRecord();
    void ClearRecord();

    // The code check against this screen's register list and RecNo.
    bool BaseCodeError(const QString& code) const;

    // The register list's text for a record: its number, two blanks, its code.
    static QString listEntry(int record, const QString& code);

  protected:
    void frameClosed() override;

  private:
    // The records of the catalogue: the register list's length.
    int RecCount() const;
    // The list's entry at the position, from the record it stands for.
    QString entryText(int position) const;
    // The six boxes' texts as a record's fields.
    Module1::BaseRecord boxes() const;
    void setCounter();
    // Selects a list position (-1: none) without running lstIchilan_Click: the screen
    // only selects the entry of the record it already shows.
    void selectEntry(int position);
    // True when every box holds a text the catalogue file carries back intact;
    // otherwise the first offending box and character have been named to the user.
    bool boxesStorable() const;

    Screens& screens_;
    Module1::BaseCatalogue& catalogue_;
    // The record shown, from 1; RecCount() + 1 is the new-record position.
    int RecNo = 1;

    std::array<QLabel*, Module1::kPaletteSize> Picture2{};
    std::array<QLabel*, Module1::kFieldCount> Label1{};
    std::array<QLineEdit*, Module1::kFieldCount> txtBaseData{};
    QListView* lstIchilan;
    // What lstIchilan shows: entry r - 1 is listEntry(r, code of record r) for the
    // records 1 to RecCount(), read from the catalogue as they are shown.
    Desktop::EntryList* entries;
    bool selectingQuietly = false;
    QLabel* lblRec;
};
