#pragma once

#include <QtGlobal>

#include <span>

namespace Module1 {

// The program's uniform generator: the same fixed starting state at every start
// of the program and never reseeded, so every run shows the same succession of
// mosaics. The value is derived from the integer output here rather than through
// a standard distribution, whose results differ between library implementations.
class RandomGenerator {
public:
    static constexpr quint64 kSeed = 0x853C49E6748FEA9BULL;

    // The next value, uniform in [0, 1).
    double next();

private:
    quint64 state_ = kSeed;
};

// The generator behind RandomRange. A test may copy it to read ahead, or reset it.
RandomGenerator& Rnd();

// lower + r * (upper - lower) with the next value r of the generator: in [lower, upper).
double RandomRange(double lower, double upper);

// A uniformly drawn integer from lower to upper inclusive that differs from
// values[0] .. values[n - 1]. When upper - lower is less than n, shows its
// message and gives 0 without drawing.
int RandomPick(int lower, int upper, int n, std::span<const int> values);

}  // namespace Module1
