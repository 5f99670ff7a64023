#pragma once

#include <array>

// The blend's fixed figures, shared by the picking screen, the recipe screen and
// the printed checklist. Nothing computes with the measuring figures: they are
// shown and printed as they are.
namespace Module1 {

inline constexpr int kSlotCount = 6;     // blend slots, ranked 1 to 6
inline constexpr int kElementCount = 5;  // elements of a base
inline constexpr int kTileCount = 30;    // tiles of the colour mosaic

// The measuring figure of each slot, slots 1 to 6.
inline constexpr std::array<int, kSlotCount> kSlotFigures = {72, 60, 51, 45, 39, 33};
// The measuring figure of each element, elements 1 to 5.
inline constexpr std::array<int, kElementCount> kElementFigures = {47, 18, 7, 3, 1};

}  // namespace Module1
