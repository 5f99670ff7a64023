#pragma once

#include "data/blend/BaseTable.h"
#include "data/blend/BlendFigures.h"

#include <QString>
#include <QStringView>

#include <array>

namespace Module1 {

// What one reading of the catalogue file made of it: the base table BaseData,
// addressed by (field, record) with records from 1. The register screen's reading
// and the picking screen's build on it (RegisterReading, PickingReading), each with
// the operations of its own order only.
class CatalogueReading {
  public:
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;

    // BaseData(field, record): field 1 the base code, 2 to 6 elements 1 to 5.
    QString BaseData(int field, int record) const { return table_(field, record); }
    const BaseTable& table() const { return table_; }
    // The records the table holds (RecCount on the register screen, BaseCount on the picking screen).
    int recordCount() const { return table_.recordCount(); }
    // Elements 1 to 5 of a record, at positions 0 to 4, as the table holds them.
    std::array<QStringView, kElementCount> elementsOf(int record) const {
        std::array<QStringView, kElementCount> elements;
        for (int element = 1; element <= kElementCount; ++element) {
            elements[static_cast<std::size_t>(element) - 1] = table_.view(element + 1, record);
        }
        return elements;
    }

  protected:
    explicit CatalogueReading(BaseTable table) : table_(std::move(table)) {}
    ~CatalogueReading() = default;

    BaseTable table_;
};

}  // namespace Module1
