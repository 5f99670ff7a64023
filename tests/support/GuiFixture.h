#pragma once

#include "tests/support/BoxScript.h"
#include "tests/support/GuiTest.h"

#include <QObject>

#include <memory>

// The base of every suite that drives the screens. Each test function (each row)
// starts in a fresh program folder with the program-wide state reset and no screen
// loaded, its message boxes answered by a script and the program's end recorded.
// Afterwards it must have used every answer it queued, and no screen may outlive
// the destruction of the test's screens; either leftover fails the test, named.
// A test that may skip does so before it queues answers: here a skip cannot be told
// from a pass.
// A suite that needs more (an X server, an input method, a print service) sets
// that up itself, around this.
class GuiFixture : public QObject {
    Q_OBJECT
  public:
    // Only inside a test function (between init and cleanup).
    GuiTestProgram& program();
    BoxScript& boxes();
    const EndRecorder& ending() const;

  protected:
    // From here to the end of the test function message boxes are really shown,
    // for a test of the box itself. Call it before any answer is queued.
    void showRealBoxes();

  protected slots:
    // The desktop as the program installs it (its fonts, so that captions are
    // measured as they show; real message boxes, which init() replaces by a
    // script), except that nothing outside a test function ends the test program. Protected, like the
    // two below, so that a suite with set-up of its own can call it from its own.
    void initTestCase();
    // Protected, so that a suite with set-up of its own for every function can call
    // them from its own init() and cleanup().
    void init();
    void cleanup();

  private:
    void drop();

    std::unique_ptr<GuiTestProgram> program_;
    std::unique_ptr<BoxScript> boxes_;
    std::unique_ptr<EndRecorder> ending_;
};
