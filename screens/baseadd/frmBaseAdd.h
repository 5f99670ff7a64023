#pragma once

#include "app/Form.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Palette.h"

#include <array>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class RegisterList;
namespace Module1 {
class BaseCatalogue;
class RegisterReading;
}  // namespace Module1

// The register screen: the base catalogue one record at a time, entered, changed
// and saved. It reads the catalogue it is handed when it loads, changes its table
// with "Data Setting" and saves it with "Save and End"; "Back to Menu" and the end
// of the program are told as signals.
//
// While the screen is open, with RecCount the catalogue's record count: 1 <= RecNo
// <= RecCount + 1 (RecCount + 1 is the new-record position); the register list
// holds exactly RecCount entries, the one at position p belonging to record p + 1
// (it follows the reading); and the six boxes show record RecNo's fields whenever
// the user has not typed since the screen last filled them.
class frmBaseAdd : public Form {
    Q_OBJECT
  public:
    frmBaseAdd(Shell& shell, Module1::BaseCatalogue& catalogue);

    Load Form_Load() override;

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

    // The code check of "Data Setting" against the catalogue and RecNo; true when
    // refused, the reason shown.
    bool BaseCodeError(const QString& code);

  signals:
    void menuRequested();
    void endRequested();

  protected:
    void frameClosed() override;

  private:
    Layout layout();
    // The records of the catalogue: the register list's length.
    int RecCount() const;
    // The six boxes' texts as a record's fields.
    Module1::BaseRecord boxes() const;
    void setCounter();
    // Selects a list position (-1: none) without running lstIchilan_Click: the screen
    // only selects the entry of the record it already shows.
    void selectEntry(int position);
    // True when every box holds a text the catalogue file carries back intact;
    // otherwise the first offending box and character have been named to the user.
    bool boxesStorable();

    Module1::BaseCatalogue& catalogue_;
    // The catalogue as this screen's load read it, and changes.
    Module1::RegisterReading* reading_ = nullptr;
    // The record shown, from 1; RecCount() + 1 is the new-record position.
    int RecNo = 1;

    std::array<QLabel*, Module1::kPaletteSize> Picture2{};
    std::array<QLabel*, Module1::kFieldCount> Label1{};
    std::array<QLineEdit*, Module1::kFieldCount> txtBaseData{};
    QListView* lstIchilan = nullptr;
    RegisterList* entries = nullptr;
    bool selectingQuietly = false;
    QLabel* lblRec = nullptr;
    QPushButton* cmdRew = nullptr;
    QPushButton* cmdFF = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdModori = nullptr;
    QPushButton* cmdExit = nullptr;
};
