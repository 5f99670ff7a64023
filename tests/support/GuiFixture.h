#pragma once

#include "tests/support/DataFixture.h"
#include "tests/support/GuiTest.h"

#include <memory>

// The base of every suite that drives the screens: DataFixture's fresh program
// folder, reset state and scripted boxes, with no screen loaded at the start and
// the program's end recorded. Afterwards no screen may outlive the destruction of
// the test's screens: a leftover fails the test, named. A suite that needs more
// (an X server, an input method, a print service) sets that up itself, around this.
class GuiFixture : public DataFixture {
    Q_OBJECT
  public:
    // Only inside a test function (between init and cleanup).
    GuiTestProgram& program();
    const EndRecorder& ending() const;

  protected:
    std::unique_ptr<TestProgram> makeProgram() override;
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
    std::unique_ptr<EndRecorder> ending_;
};
