#pragma once

#include "data/CatalogueReading.h"
#include "data/catalogue/BaseList.h"

#include <QString>
#include <QStringView>

namespace Module1 {

// The picking screen's reading of the catalogue: the base list, its codes
// ascending ignoring case (equal ones in file order), and the table with record r
// holding the record whose code stands at position r - 1 of that list. A code on
// several lines is one base: its later lines' entries repeat it with empty records
// (Catalogue::mergeDuplicates). Made by BaseCatalogue::loadForPicking.
class PickingReading : public CatalogueReading {
  public:
    PickingReading(BaseTable table, Catalogue::BaseList list)
        : CatalogueReading(std::move(table)), list_(std::move(list)) {}

    // The base list lstIchilan shows: its length and the code at a position from 0.
    int listCount() const { return list_.count(); }
    QStringView listEntry(int position) const;
    // The record whose fields belong to the entry at the position.
    static int recordAt(int position) { return position + 1; }

    // The record holding the code, 0 when none: the first record with an empty
    // code ends the search, even when records with codes follow it.
    int FindBaseRow(const QString& code) const;

  private:
    Catalogue::BaseList list_;
};

}  // namespace Module1
