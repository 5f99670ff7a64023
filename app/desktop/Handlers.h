#pragma once

#include <QString>

#include <functional>

namespace Desktop {

// Ends the program at once. Callers return right after it: nothing of theirs runs on.
void endProgram();
// What End does in the program (install() wires it): every window hidden, the event loop left.
void quitProgram();
using EndHandler = std::function<void()>;
// Tests: records the ending instead; returns the handler it replaces.
EndHandler setEndHandler(EndHandler handler);

// Runs an event handler; an unexpected failure inside it is reported in a message
// box and ends the program. Returns false when the handler failed.
bool runHandler(const QString& name, const std::function<void()>& handler);
// Runs one step of a handler that goes on after a failed step: the failure is
// swallowed and false returned.
bool tryStep(const std::function<void()>& step);

// The wait cursor over every window, or the cursor back as it was: shown while a
// handler waits for another program to let go of a data file (install() wires it).
void showBusy(bool busy);

}  // namespace Desktop
