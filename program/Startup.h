#pragma once

class QApplication;

namespace Desktop {
class SingleCopy;
}

// The program's start-up and end, the one place where the shell (app/) meets the
// screens: main() and the start-up probe both run these, so what is measured is
// what a perfumer starts.
namespace Program {

// One copy a program folder, then the desktop adapter, a fresh program state and
// the cover, shown. False when another copy runs for the folder: it has been asked
// to come to the front, and this one should end (with 0) having made nothing.
bool start(QApplication& app, Desktop::SingleCopy& copy);

// After the event loop: every screen destroyed.
void finish();

}  // namespace Program
