#pragma once

#include "data/RegisterReading.h"
#include "data/storage/FileStamp.h"

namespace Module1 {

// What the register screen's table was read from, so that "Save and End" writes
// over nothing another program saved since; and the version a save last found
// instead, which the user may agree to replace. Private to data/.
struct RegisterReading::Source {
    Storage::FileStamp read;
    Storage::FileStamp changedTo;
};

}  // namespace Module1
