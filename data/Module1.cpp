/*
 * Keeps one State for the whole program and passes its base table and generator to the lookup and
 * draw functions.
 */
#include "data/Module1.h"

#include "data/Host.h"

namespace Module1 {

State& state() {
    static State current;
    return current;
}

// Assigns into the same object, so references already taken from state() stay valid and see the
// fresh values.
void reset() {
    state() = State();
}

int FindBaseRow(const QString& code, int baseCount) {
    return findBaseRow(state().baseData, code, baseCount);
}

double RandomRange(double lower, double upper) {
    return drawInRange(state().random, lower, upper);
}

int RandomPick(int lower, int upper, int n, std::span<const int> values) {
    if (const std::optional<int> picked = pickAvoiding(state().random, lower, upper, n, values)) {
        return *picked;
    }
    Host::messageBox(QStringLiteral("上限と下限の差が少なすぎます｡"), {.icon = Host::Icon::Critical});
    return 0;
}

}  // namespace Module1
