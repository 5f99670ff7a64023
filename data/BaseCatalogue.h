#pragma once

#include "data/Consent.h"
#include "data/FileRead.h"
#include "data/WriteResult.h"
#include "data/blend/BaseTable.h"
#include "data/catalogue/BaseList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace Module1 {

class DataFolder;

// What "Save and End" does with a catalogue that another program saved after the
// register screen read it.
enum class OtherChanges {
    Keep,     // writes nothing over them
    Replace,  // the user agreed to replace them: the version last found changed, and only that one
};

// The base catalogue: the catalogue file "VBdata\ベース情報.txt" and the base table
// BaseData read from it. Made once by the program's start-up and handed to the two
// screens that read it; it owns its table, what the table was read from, the two
// readings and the save.
//
// The two screens read the file in two ways, and each reading replaces the whole
// table: the register screen's holds the records in file order and is the one
// that is edited and saved; the picking screen's holds them in the order of its
// sorted base list. What belongs to one reading answers for that one only (the
// list and FindBaseRow for the picking screen's, the edits and the save for the
// register screen's), so no screen can work on the order of the other's.
class BaseCatalogue {
  public:
    explicit BaseCatalogue(const DataFolder& folder);
    ~BaseCatalogue();
    BaseCatalogue(const BaseCatalogue&) = delete;
    BaseCatalogue& operator=(const BaseCatalogue&) = delete;

    enum class Reading {
        None,      // nothing read yet, or the last reading failed
        Register,  // records in file order
        Picking,   // records in the order of the base list
    };
    Reading reading() const { return reading_; }

    // The register screen's reading: every record in file order as records 1 to n.
    // A missing file, or one without records, gives n = 0 (Missing, or Loaded with
    // an empty table). A file that cannot be reached leaves the table as it was;
    // any other failure leaves it empty. A UTF-8 file comes back asking
    // (FileRead::Status::NeedsAnswer) until the consent answers.
    FileRead loadForRegister(const Consent& consent = {});

    // The picking screen's reading: the base list, its codes ascending ignoring case
    // (equal ones in file order), and the table with record r holding the record
    // whose code stands at position r - 1 of that list. Otherwise as above.
    FileRead loadForPicking(const Consent& consent = {});

    // BaseData(field, record): field 1 the base code, 2 to 6 elements 1 to 5,
    // records from 1, as the last reading made them.
    QString BaseData(int field, int record) const { return table_(field, record); }
    const BaseTable& table() const { return table_; }
    // The records the table holds (RecCount on the register screen, BaseCount on the picking screen).
    int recordCount() const { return table_.recordCount(); }

    // "Data Setting" on the register screen: a record's six fields (code, elements 1
    // to 5) replaced, or added as a new last record. Register reading only.
    void setRecord(int record, const BaseRecord& fields);
    int addRecord(const BaseRecord& fields);

    // The picking screen's base list: empty unless the picking screen read the table.
    int listCount() const;
    QStringView listEntry(int position) const;
    // The record of the table holding the code, 0 when none (the first record with
    // an empty code ends the search). Picking reading only: 0 otherwise.
    int FindBaseRow(const QString& code) const;

    // "Save and End": writes records 1 to recordCount() as the catalogue file,
    // replacing the old file (kept as a backup) only once the new one is on the
    // disk. Register reading only.
    //
    // The file must still be the one the register screen read (a catalogue deleted
    // meanwhile is no conflict). When another program saved it since, nothing is
    // written (WriteStatus::Changed); a call with OtherChanges::Replace then
    // replaces that version, unless it changed again. A missing data folder comes
    // back asking (WriteStatus::NeedsAnswer) until the consent answers.
    WriteResult save(OtherChanges others = OtherChanges::Keep, const Consent& consent = {});

  private:
    // What the table was read from; storage's own type, kept out of this header.
    struct Source;

    FileRead read(const Consent& consent, QString* text);

    const DataFolder& folder_;
    BaseTable table_;
    Reading reading_ = Reading::None;
    Catalogue::BaseList list_;
    std::unique_ptr<Source> source_;
};

// The pure steps of the save, for tests and fuzzing.
namespace Catalogue {

// The file's text for records 1 to the table's count.
QString text(const BaseTable& table);
// The same as the file's bytes. False when a text holds a character code page 932
// cannot store.
bool format(const BaseTable& table, QByteArray* bytes);

}  // namespace Catalogue
}  // namespace Module1
