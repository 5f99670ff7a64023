#pragma once

#include "data/Result.h"

namespace Module1 {

// How a write of a data file ended: what every saving operation of the data layer returns.
enum class WriteStatus {
    Written,   // on the disk
    Declined,  // the user said no to a question it needed (the data folder): nothing written
    // Refused, failed, or the file or folder is out of reach: the message says which
    // file and why, and the file is as it was.
    Failed,
    // The file is no longer the one read: another program saved it meanwhile, and
    // nothing was written. The message says so, for a caller with no question to ask.
    Changed,
    NameTaken,    // another program saved a sample of that name after the name was checked
    SampleGone,   // another program deleted the sample: nothing was written
    NeedsAnswer,  // nothing written yet: ask the question and call again with the answer
};

using WriteResult = Result<WriteStatus>;

}  // namespace Module1
