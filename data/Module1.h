#pragma once

#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/blend/RandomDraws.h"

#include <QString>

namespace Module1 {

// What outlives the screens: the data folder beside the program, the base
// catalogue with its table, the saved samples with theirs, the current blend and
// the mosaic's generator. The program's start-up makes them once and hands each
// screen the ones it works on; a test makes its own, fresh. Nothing else in the
// program is shared between screens, and nothing reaches these through a global.
struct Objects {
    explicit Objects(const QString& programFolder)
        : folder(programFolder), catalogue(folder), samples(folder) {}
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    DataFolder folder;
    BaseCatalogue catalogue;  // BaseData
    SampleStore samples;      // SampleData
    Blend blend;              // ChoiceCode, ChoiceColor, ChoiceSeibun
    RandomGenerator random;   // behind RandomRange and RandomPick, from its fixed seed
};

}  // namespace Module1
