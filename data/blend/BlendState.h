#pragma once

#include "data/blend/BaseTable.h"
#include "data/blend/BlendFigures.h"
#include "data/blend/RandomDraws.h"

#include <QString>

#include <array>

// The blend's part of Module1's program-wide state, which the blend's own rules
// use without knowing of any file. ProgramState.h gathers it with the rest and
// resets all of it at once.
namespace Module1 {

// The program-wide base table: the catalogue as the screen that read it last sees it.
inline BaseTable BaseData;

// The current blend, slots 1 to 6 (index 0 unused). An empty code marks an empty
// slot, which has colour index 0 and five empty element texts.
inline std::array<QString, kSlotCount + 1> ChoiceCode;
inline std::array<int, kSlotCount + 1> ChoiceColor{};
// ChoiceSeibun[slot][element], elements 1 to 5 (index 0 unused).
inline std::array<std::array<QString, kElementCount + 1>, kSlotCount + 1> ChoiceSeibun;

// The generator behind RandomRange, from its fixed seed at every start. A test may
// copy it to read ahead.
inline RandomGenerator RandomState;
inline RandomGenerator& Rnd() {
    return RandomState;
}

}  // namespace Module1
