#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Desktop {

// What End does in the program: every window hidden, the event loop left. Callers
// return right after it: nothing of theirs runs on.
void quitProgram();

// Runs one step of a handler that goes on after a failed step: the failure is
// swallowed and false returned.
bool tryStep(const std::function<void()>& step);

// Runs an event handler. An unexpected failure inside it comes back as what it
// said of itself, for the caller to report; nothing when it went through.
std::optional<QString> failureOf(const std::function<void()>& handler);

// The wait cursor over every window, or the cursor back as it was: shown while a
// handler waits for another program to let go of a data file (start-up wires it).
void showBusy(bool busy);

}  // namespace Desktop
