#pragma once

#include "data/Consent.h"

#include <QString>

#include <optional>

namespace Module1 {

// How a reading of a data file ended. Failed means the file is there but could
// not be reached or read through, does not decode, is too large, or is a UTF-8
// file the user chose not to convert; the message then names the file and the
// reason. NeedsAnswer: the file is UTF-8 and nothing was read or changed; ask and
// call again with the answer.
struct FileRead {
    enum class Status { Missing, Loaded, Failed, NeedsAnswer };
    Status status = Status::Missing;
    QString message;
    std::optional<Ask> ask;

    static FileRead asking(Ask question) { return {Status::NeedsAnswer, QString(), std::move(question)}; }
};

}  // namespace Module1
