#pragma once

#include <array>
#include <cstddef>

// The blend's fixed figures, shared by the picking screen, the recipe screen and
// the printed checklist. Nothing computes with the measuring figures: they are
// shown and printed as they are.
namespace Module1 {

inline constexpr int kSlotCount = 6;     // blend slots, ranked 1 to 6
inline constexpr int kElementCount = 5;  // elements of a base
inline constexpr int kTileCount = 30;    // tiles of the colour mosaic

// Slots and elements are numbered from 1, as the blend numbers them; arrays, and the
// screens' control arrays (lblBaseHyoji(0) is slot 1), count from 0. The one
// conversion between the two.
constexpr std::size_t positionOf(int numberFromOne) {
    return static_cast<std::size_t>(numberFromOne - 1);
}

// The measuring figure of each slot, slots 1 to 6.
inline constexpr std::array<int, kSlotCount> kSlotFigures = {72, 60, 51, 45, 39, 33};
// The measuring figure of each element, elements 1 to 5.
inline constexpr std::array<int, kElementCount> kElementFigures = {47, 18, 7, 3, 1};

constexpr int slotFigure(int slot) {
    return kSlotFigures[positionOf(slot)];
}
constexpr int elementFigure(int element) {
    return kElementFigures[positionOf(element)];
}

}  // namespace Module1
