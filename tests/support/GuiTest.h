#pragma once

#include "app/Shell.h"
#include "tests/support/Checks.h"
#include "tests/support/TestProgram.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemView;

// Records the shell's end of the program instead of ending the test process, and
// puts back the handler it replaced when it goes.
class EndRecorder {
  public:
    explicit EndRecorder(Shell& shell);
    ~EndRecorder();
    EndRecorder(const EndRecorder&) = delete;
    EndRecorder& operator=(const EndRecorder&) = delete;
    int count() const { return count_; }

  private:
    Shell& shell_;
    int count_ = 0;
    Shell::EndHandler previous_;
};

// While it lives, the shell's next save dialog is not shown but answers fileName
// (empty: Cancel), recording what it proposed; an answer no dialog took goes with it.
class NextFileName {
  public:
    NextFileName(Shell& shell, QString fileName);
    ~NextFileName();
    NextFileName(const NextFileName&) = delete;
    NextFileName& operator=(const NextFileName&) = delete;
    bool used() const { return used_; }
    // The path the dialog proposed; empty when none was asked for.
    const QString& proposed() const { return proposed_; }

  private:
    Shell& shell_;
    QString fileName_;
    bool used_ = false;
    QString proposed_;
    Shell::FileDialogHandler previous_;
};

namespace GuiTest {

// A control (or timer) of the window by its object name. A test that cannot find
// its control cannot go on: a missing one ends the test program with its name.
QObject* findObject(const QWidget* window, const QString& name, const char* type);
template <class T>
T* find(const QWidget* window, const QString& name) {
    return static_cast<T*>(findObject(window, name, T::staticMetaObject.className()));
}

// Clicks the named push button of a window with the mouse.
void click(QWidget* window, const QString& buttonName);

// Clicks the occurrence-th entry (from 1) with the text, as the mouse would. Use
// through CHECKED.
void clickEntry(QAbstractItemView* list, const QString& text, int occurrence = 1);

// A list's entries as it shows them, first to last.
QStringList entries(const QAbstractItemView* list);

// Lets queued events (deferred deletions among them) run.
void settle();

// How long a window system may take to show a window or give it the keyboard on
// a busy machine. Only a window that never comes waits this long.
constexpr int kWindowSystemMilliseconds = 30000;

// What the screen shows of the window, read back from the window system: once the
// window is shown, it is painted anew first, and the system answers a program's
// requests in their order, so what is read is that painting. A null image when the
// window was never shown.
QImage shownOnScreen(QWidget* window);

// What a screen's layout table says of one control.
struct ControlRow {
    QString name;
    QRect geometry;
    QString caption;    // the text of a label, button or text box
    int pixelSize = 0;  // the Gothic in pixels (points at 96 dpi); 0: the window's own font
    bool bold = false;
    QColor face;      // a button's own colour; invalid: not checked
    int shrinks = 0;  // the caption may be drawn up to this many pixels smaller, so that it fits
};

// Checks a control against its row: its place on the window, its caption, its
// font, its colour, and that no caption on one line is cut off. Use through CHECKED.
void verifyControl(const QWidget* window, const ControlRow& row);

// The window's own controls that Tab stops at, in the order Tab visits them from
// the first one.
QStringList tabStops(const QWidget* window, QWidget* first);

// That the busy sign shows the wait cursor over every window, and takes it away
// again. Use through CHECKED.
void verifyWaitCursor(const std::function<void(bool busy)>& busy);

// WCAG 2's contrast of two colours, 1 to 21, written out for the tests (the
// program's own is what some of them check).
double contrast(const QColor& a, const QColor& b);

// The 16 palette colours, written out for the tests (the program's table is what
// is tested, so it is not read from there).
QColor paletteColour(int index);

}  // namespace GuiTest

Q_DECLARE_METATYPE(GuiTest::ControlRow)
