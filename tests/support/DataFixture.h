#pragma once

#include "tests/support/BoxScript.h"
#include "tests/support/TestProgram.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The base of every suite of the data layer. Each test function (each row) starts
// in a fresh program folder with the program-wide state reset, its message boxes
// answered by a script; afterwards it must have used every answer it queued, or
// the leftovers fail the test, named. A test that may skip does so before it
// queues answers: here a skip cannot be told from a pass. GuiFixture builds on it.
class DataFixture : public QObject {
    Q_OBJECT
  public:
    // Only inside a test function (between init and cleanup).
    TestProgram& program();
    BoxScript& boxes();

  protected:
    // From here to the end of the test function message boxes are really shown,
    // for a test of the box itself. Call it before any answer is queued.
    void showRealBoxes();

    // The program folder a test starts in (GuiFixture's also destroys the screens).
    virtual std::unique_ptr<TestProgram> makeProgram();
    // What else a test left behind, checked before the program goes while the
    // script still answers (GuiFixture: screens still loaded).
    virtual void collectLeftovers(QStringList* leftovers);
    // Drops what a derived fixture added, before the boxes and the program go.
    virtual void dropMore() {}

  protected slots:
    // Protected, so that a suite with set-up of its own for every function can call
    // them from its own init() and cleanup().
    void init();
    void cleanup();

  private:
    void drop();

    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<BoxScript> boxes_;
};
