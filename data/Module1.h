#pragma once

#include "data/SampleTable.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Blend.h"
#include "data/blend/RandomDraws.h"
#include "data/storage/FileStamp.h"

#include <QString>

#include <span>

// Module1: the program-wide state, all of it, and the shared routines the
// description names that act on it. The files' own routines are in BaseCatalogue.h
// and SampleStore.h, the data folder's in DataPath.h.
namespace Module1 {

// What the base table was read from, so that "Save and End" writes over nothing
// another program saved since; and the version a save last found instead, which the
// user may agree to replace. Both readings of the catalogue set them.
struct BaseFileReading {
    Storage::FileStamp read;
    Storage::FileStamp changedTo;
};

// What survives a change of screen: the base table and what it was read from, the
// sample table, the current blend and the random generator.
struct State {
    BaseTable baseData;          // the catalogue as the screen that read it last sees it
    BaseFileReading baseSource;  // what baseData was read from
    SampleTable sampleData;      // absent until the sample file is first read
    Blend blend;                 // six empty slots at the start
    RandomGenerator random;      // behind RandomRange, from its fixed seed at every start
};

// The one state of the run. Nothing else in the program is program-wide.
State& state();

// Everything as a new run starts with it (a fresh State). The program calls it at
// start-up, the tests before and after every test.
void reset();

// The state under the description's names, for reading: BaseData(field, record)
// with records from 1, SampleData(cell, row) with rows from 1, and the blend's
// slots 1 to 6 with elements 1 to 5.
inline QString BaseData(int field, int record) {
    return state().baseData(field, record);
}
inline QString SampleData(int cell, int row) {
    return state().sampleData(cell, row);
}
inline const QString& ChoiceCode(int slot) {
    return state().blend.code(slot);
}
inline int ChoiceColor(int slot) {
    return state().blend.colour(slot);
}
inline const QString& ChoiceSeibun(int slot, int element) {
    return state().blend.element(slot, element);
}

// The record of the base table among records 1 to baseCount whose code equals the
// code exactly, or 0 (findBaseRow).
int FindBaseRow(const QString& code, int baseCount);

// The program's generator: lower + r * (upper - lower), in [lower, upper).
double RandomRange(double lower, double upper);
// A uniformly drawn integer from lower to upper inclusive that differs from
// values[0] .. values[n - 1]. When upper - lower is less than n, shows its
// message and gives 0 without drawing.
int RandomPick(int lower, int upper, int n, std::span<const int> values);

}  // namespace Module1
