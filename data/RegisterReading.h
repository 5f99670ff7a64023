#pragma once

#include "data/CatalogueReading.h"
#include "data/Consent.h"
#include "data/WriteResult.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Module1 {

class DataFolder;

// What is wrong with a base code that "Data Setting" is to store.
enum class CodeProblem {
    None,
    // Characters 5 and 6 name no palette colour (hasRegisterColour).
    Colour,
    // The code occurs in another record's register list entry.
    Duplicate,
};

// The register screen's reading of the catalogue: every record in file order as
// records 1 to n, which "Data Setting" changes and "Save and End" writes back.
// Made by BaseCatalogue::loadForRegister; a missing file, or one without records,
// gives an empty one. Every change is told (the register list follows it).
class RegisterReading : public QObject, public CatalogueReading {
    Q_OBJECT
  public:
    // What the table was read from; storage's own, kept out of this header.
    struct Source;

    RegisterReading(const DataFolder& folder, BaseTable table, std::unique_ptr<Source> source);
    ~RegisterReading() override;

    // "Data Setting": a record's six fields (code, elements 1 to 5) replaced, or
    // added as a new last record (its number returned).
    void setRecord(int record, const BaseRecord& fields);
    int addRecord(const BaseRecord& fields);

    // The register list's entry of a record: its number, two blanks and its code ("3  Cite0903").
    QString listEntry(int record) const;

    // What keeps "Data Setting" from storing the code for record recNo (recordCount()
    // + 1: a new record). The colour test comes first. The duplicate test searches
    // every other record's list entry for the code as a run of characters, so a
    // code found inside another's entry ("Rose01" in "1  Rose0101") is refused too.
    CodeProblem codeProblem(const QString& code, int recNo) const;

    // "Save and End": writes records 1 to recordCount() as the catalogue file,
    // replacing the old file (kept as a backup) only once the new one is on the disk.
    //
    // The file must still be the one this reading was made of (a catalogue deleted
    // meanwhile is no conflict). When another program saved it since, nothing is
    // written and the save comes back asking (Question::ReplaceChangedCatalogue):
    // with a yes it replaces that version, and only that one (asking again should
    // it change once more); with a no it writes nothing (WriteStatus::Declined). A
    // missing data folder comes back asking (Question::MakeDataFolder) too.
    WriteResult save(const Consent& consent = {});

  signals:
    void recordAboutToBeAdded(int record);
    void recordAdded(int record);
    void recordChanged(int record);

  private:
    void store(int record, const BaseRecord& fields);

    const DataFolder& folder_;
    std::unique_ptr<Source> source_;
};

}  // namespace Module1
