/*
 * Puts the shared tables, blend and generator back to their start-up values.
 */
#include "data/ProgramState.h"

#include "data/blend/Blend.h"

namespace Module1 {

void reset() {
    BaseData.reset();
    BaseDataSource = {};
    SampleData.makeAbsent();
    ClearBlend();
    RandomState = RandomGenerator();
}

}  // namespace Module1
