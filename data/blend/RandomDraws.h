#pragma once

#include "data/blend/BlendFigures.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

namespace Module1 {

// The program's uniform generator and the two draws the mosaic makes with it: the
// same fixed starting state at every start of the program and never reseeded, so
// every run shows the same succession of mosaics. Made once by the program's
// start-up and handed to the picking screen. The value is derived from the integer
// output here rather than through a standard distribution, whose results differ
// between library implementations.
class RandomGenerator {
  public:
    static constexpr quint64 kSeed = 0x853C49E6748FEA9BULL;

    // The next value, uniform in [0, 1).
    double next();

    // lower + r * (upper - lower) with the next value r: in [lower, upper).
    double RandomRange(double lower, double upper);

    // A uniformly drawn integer from lower to upper inclusive that differs from
    // values[0] .. values[n - 1]; none, without drawing, when upper - lower is less
    // than n (the caller tells the user).
    std::optional<int> RandomPick(int lower, int upper, int n, std::span<const int> values);

    bool operator==(const RandomGenerator&) const = default;

  private:
    quint64 state_ = kSeed;
};

// The colour mosaic: 30 tiles, repainted on every tick from the six slots.
using MosaicDraw = std::array<int, kTileCount>;

// One tick's draw buffer: position by position, a RandomPick from 1 to 30 avoiding
// the values drawn before, so the buffer ends up holding 1 to 30 once each. None
// when a pick was refused (never, for these bounds: the range always holds one
// more value than a pick avoids).
std::optional<MosaicDraw> drawMosaic(RandomGenerator& generator);

// The slot whose band holds a drawn value: 1 to 12 slot 1, 13 to 20 slot 2,
// 21 to 24 slot 3, 25 to 27 slot 4, 28 and 29 slot 5, 30 slot 6; 0 for any other
// value, whose tile keeps its colour.
int mosaicSlotOf(int value);

}  // namespace Module1
