#pragma once

#include "TestProgram.h"

#include <QString>

class QWidget;

// Records Ui::End instead of ending the test process.
class EndRecorder {
public:
    EndRecorder();
    ~EndRecorder();
    EndRecorder(const EndRecorder&) = delete;
    EndRecorder& operator=(const EndRecorder&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
};

// A TestProgram whose screens are destroyed before and after the test.
class GuiTestProgram : public TestProgram {
public:
    GuiTestProgram();
    ~GuiTestProgram();

    // Destroys every screen now, including those whose deletion is pending.
    static void destroyScreens();
};

namespace GuiTest {

// Clicks the named push button of a window with the mouse.
void click(QWidget* window, const QString& buttonName);

// Lets queued events (deferred deletions among them) run.
void settle();

}  // namespace GuiTest
