#pragma once

#include <QString>

namespace Module1 {

// How a write of a data file ended: what every saving operation of Module1 returns.
enum class WriteStatus {
    Written,   // on the disk
    Declined,  // no path was obtained: the user declined to create the data folder, and knows it
    // Refused, failed, or the file or folder is out of reach: the message says which
    // file and why, and the file is as it was.
    Failed,
    // The file is no longer the one read: another program saved it meanwhile, and
    // nothing was written. The message says so, for a caller with no question to ask.
    Changed,
    NameTaken,   // another program saved a sample of that name after the name was checked
    SampleGone,  // another program deleted the sample: nothing was written
};

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    QString message;  // with Failed and Changed

    bool written() const { return status == WriteStatus::Written; }
};

}  // namespace Module1
