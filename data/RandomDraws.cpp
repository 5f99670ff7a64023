/*
 * Scales one shared 64-bit sequence to a range and draws integers by rejection, so every draw
 * shifts what later callers get.
 */
#include "RandomDraws.h"

#include "Host.h"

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

RandomGenerator& Rnd() {
    static RandomGenerator generator;
    return generator;
}

double RandomRange(double lower, double upper) { return lower + Rnd().next() * (upper - lower); }

int RandomPick(int lower, int upper, int n, std::span<const int> values) {
    // Passing leaves at least one free value, so the loop below can end: 1 to 3 has three values,
    // and n = 2 excludes at most two.
    if (static_cast<qint64>(upper) - lower < n) {
        Host::MsgBox(QStringLiteral("上限と下限の差が少なすぎます｡"), Host::vbCritical);
        return 0;
    }
    const std::span<const int> avoid = values.first(static_cast<std::size_t>(n));
    for (;;) {
        // The + 1 makes upper reachable: for 1 to 3, a generator value of 0.9 gives 3.7, floored
        // to 3.
        const int x = static_cast<int>(std::floor(RandomRange(lower, static_cast<double>(upper) + 1)));
        bool taken = false;
        for (int value : avoid) {
            if (value == x) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            return x;
        }
    }
}

}  // namespace Module1
