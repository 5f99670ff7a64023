#pragma once

#include "screens/Screens.h"
#include "tests/support/BoxScript.h"
#include "tests/support/DataFixture.h"
#include "tests/support/GuiTest.h"

#include <memory>

// The base of every suite that drives the screens: DataFixture's fresh program
// folder and objects, with the screens made afresh for them (none loaded at the
// start), message boxes answered by a script and the program's end recorded.
// Afterwards the test must have used every answer it queued, and no screen may
// outlive the destruction of the test's screens: a leftover fails the test, named.
// A suite that needs more (an X server, an input method, a print service) sets that
// up itself, around this.
class GuiFixture : public DataFixture {
    Q_OBJECT
  public:
    ~GuiFixture() override;

    // Only inside a test function (between init and cleanup).
    Screens& screens();
    // The desktop the screens are made on: its boxes answered by boxes(), its end
    // recorded by ending(); a test sets its printer and dialog answers here.
    Shell& shell();
    BoxScript& boxes();
    const EndRecorder& ending() const;

  protected:
    // From here to the end of the test function message boxes are really shown,
    // for a test of the box itself. Call it before any answer is queued.
    void showRealBoxes();

    // The screens too, before any is loaded.
    void moveProgramTo(const QString& folder) override;
    void collectLeftovers(QStringList* leftovers) override;
    void dropMore() override;

  protected slots:
    // The desktop as the program installs it (its fonts, so that captions are
    // measured as they show; real message boxes, which init() replaces by a
    // script), except that nothing outside a test function ends the test program.
    // Protected, like the two below, so that a suite with set-up of its own can
    // call it from its own.
    void initTestCase();
    void init();
    void cleanup();

  private:
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<BoxScript> boxes_;
    std::unique_ptr<EndRecorder> ending_;
    std::unique_ptr<Screens> screens_;
};
