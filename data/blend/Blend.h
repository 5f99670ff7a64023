#pragma once

#include "blend/BlendFigures.h"

#include <QString>

#include <array>

namespace Module1 {

// The current blend, slots 1 to 6 (index 0 unused). An empty code marks an empty
// slot, which has colour index 0 and five empty element texts.
inline std::array<QString, kSlotCount + 1> ChoiceCode;
inline std::array<int, kSlotCount + 1> ChoiceColor{};
// ChoiceSeibun[slot][element], elements 1 to 5 (index 0 unused).
inline std::array<std::array<QString, kElementCount + 1>, kSlotCount + 1> ChoiceSeibun;

// The record of BaseData among records 1 to baseCount whose code equals the code
// exactly, or 0. The search gives up at the first record with an empty code, so
// an empty code is never found.
int FindBaseRow(const QString& code, int baseCount);

// Puts a base into a slot: the code, the five elements of BaseData record `row`
// and the code's colour index. A row below 1 (a code the catalogue does not hold)
// keeps the code but gives colour 0 and no elements. An empty code empties the
// slot whatever the row holds, so an empty slot never carries elements.
void PlaceInSlot(int slot, const QString& code, int row);

// After the catalogue was read again: every filled slot whose code is still among
// records 1 to baseCount gets its code's colour, every other slot colour 0. Codes
// and elements stay as they are.
void RefreshBlendColours(int baseCount);

// Empties all six slots.
void ClearBlend();

}  // namespace Module1
