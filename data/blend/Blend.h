#pragma once

#include "data/blend/BaseTable.h"
#include "data/blend/BlendFigures.h"

#include <QString>

#include <array>

namespace Module1 {

// One blend slot: the base's code, its colour index and its five elements. An empty
// code marks an empty slot, which has colour index 0 and five empty element texts.
struct BlendSlot {
    QString code;
    int colour = 0;
    std::array<QString, kElementCount> elements;  // elements 1 to 5 at positions 0 to 4

    bool operator==(const BlendSlot&) const = default;
};

// The current blend: six slots, ranked 1 to 6 (stored from 0). Made once by the
// program's start-up and handed to the screens that show and change it; it knows
// no file: the base table it places bases from is given.
class Blend {
  public:
    const BlendSlot& slot(int slot) const { return slots_[positionOf(slot)]; }
    // The slot as it is, for setting up a blend as a whole (a test, a benchmark).
    BlendSlot& slot(int slot) { return slots_[positionOf(slot)]; }

    // The slots under their old names, slots 1 to 6 and elements 1 to 5: the code
    // (empty for an empty slot), the colour index, the element texts.
    const QString& ChoiceCode(int slot) const { return this->slot(slot).code; }
    int ChoiceColor(int slot) const { return this->slot(slot).colour; }
    const QString& ChoiceSeibun(int slot, int element) const {
        return this->slot(slot).elements[positionOf(element)];
    }
    // Whether all six slots are empty.
    bool isEmpty() const;

    // Puts a base into a slot: the code, the five elements of the table's record
    // `row` and the code's colour index. A row below 1 (a code the catalogue does not
    // hold) keeps the code but gives colour 0 and no elements. An empty code empties
    // the slot whatever the row holds, so an empty slot never carries elements.
    void place(int slot, const QString& code, const BaseTable& table, int row);

    // After the catalogue was read again: every filled slot whose code is still among
    // the table's records gets its code's colour, every other slot colour 0. Codes
    // and elements stay as they are.
    void refreshColours(const BaseTable& table);

    // Empties all six slots.
    void clear() { slots_ = {}; }

    bool operator==(const Blend&) const = default;

  private:
    std::array<BlendSlot, kSlotCount> slots_;
};

// The record of the table whose code equals the code exactly, or 0. The search
// gives up at the first record with an empty code, so an empty code is never found.
int findBaseRow(const BaseTable& table, const QString& code);

}  // namespace Module1
