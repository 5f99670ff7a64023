#pragma once

#include "data/Consent.h"

#include <QString>

#include <optional>

namespace Module1 {

// The one shape of what the data layer's operations answer: how it ended (a status
// of the operation's own), what the user is to be told where it did not go through,
// and the question it needs answered first (with NeedsAnswer: nothing was read,
// made or changed yet; ask, and call again with the answer).
template <class S>
struct Result {
    using Status = S;
    Status status{};
    QString message;
    std::optional<Ask> ask;

    static Result asking(Ask question) { return {Status::NeedsAnswer, QString(), std::move(question)}; }
    // For writes: whether it is on the disk.
    bool written() const { return status == Status::Written; }

    bool operator==(const Result&) const = default;
};

}  // namespace Module1
