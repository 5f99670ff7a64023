#pragma once

#include "data/blend/BlendState.h"

#include <QString>

#include <array>

namespace Module1 {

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
