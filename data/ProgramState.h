#pragma once

#include "data/BaseCatalogue.h"
#include "data/SampleStore.h"
#include "data/blend/BlendState.h"

// Module1's program-wide state, all of it, in one place: what survives a change of
// screen. The base table, the current blend and the random generator
// (blend/BlendState.h), and what the two data files were read as: the catalogue's
// reading and the sample table.
namespace Module1 {

// What BaseData was read from (BaseCatalogue.h).
inline BaseFileReading BaseDataSource;

// The sample table, absent until the sample file is first read (SampleStore.h).
inline SampleTable SampleData;

// Everything as a new run starts with it: no base table and no reading of the
// catalogue, the sample table absent, six empty slots, the generator at its seed.
// The program calls it at start-up, the tests before and after every test.
void reset();

}  // namespace Module1
