#pragma once

#include "data/Result.h"

namespace Module1 {

// How a reading of a data file ended. Failed means the file is there but could
// not be reached or read through, does not decode, is too large, or is a UTF-8
// file the user chose not to convert; the message then names the file and the
// reason. NeedsAnswer: the file is UTF-8 and nothing was read or changed; ask and
// call again with the answer.
enum class ReadStatus { Missing, Loaded, Failed, NeedsAnswer };
using FileRead = Result<ReadStatus>;

}  // namespace Module1
