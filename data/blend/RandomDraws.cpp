#include "data/blend/RandomDraws.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

double RandomGenerator::next() {
    // SplitMix64: a full-period 64-bit sequence with well-mixed output.
    state_ += 0x9E3779B97F4A7C15ULL;
    quint64 z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa exactly: a multiple of 2^-53 below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double RandomGenerator::RandomRange(double lower, double upper) {
    // Two statements on purpose: a compiler may fuse a * b + c written as one
    // expression into a single rounding, which would change the sequence on some
    // machines and not on others.
    const double scaled = next() * (upper - lower);
    return lower + scaled;
}

std::optional<int> RandomGenerator::RandomPick(int lower, int upper, int n, std::span<const int> values) {
    if (static_cast<qint64>(upper) - lower < n) {
        return std::nullopt;
    }
    // Never read beyond the array, whatever count a caller passes.
    const auto count = static_cast<std::size_t>(std::clamp<qint64>(n, 0, static_cast<qint64>(values.size())));
    const std::span<const int> avoid = values.first(count);
    for (;;) {
        const double drawn = std::floor(RandomRange(lower, static_cast<double>(upper) + 1));
        // Far from zero the sum above can round up to upper + 1; that value is not in range.
        const int x = static_cast<int>(std::min(drawn, static_cast<double>(upper)));
        if (std::find(avoid.begin(), avoid.end(), x) == avoid.end()) {
            return x;
        }
    }
}

std::optional<MosaicDraw> drawMosaic(RandomGenerator& generator) {
    MosaicDraw buffer{};
    for (int& value : buffer) {
        // Every call avoids positions 0 to 28; those not drawn yet hold 0, outside 1 to 30.
        const std::optional<int> picked = generator.RandomPick(1, kTileCount, kTileCount - 1, buffer);
        if (!picked) {
            return std::nullopt;
        }
        value = *picked;
    }
    return buffer;
}

int mosaicSlotOf(int value) {
    static constexpr std::array<int, kSlotCount> kBandEnds = {12, 20, 24, 27, 29, 30};
    if (value < 1) {
        return 0;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (value <= kBandEnds[positionOf(slot)]) {
            return slot;
        }
    }
    return 0;
}

}  // namespace Module1
