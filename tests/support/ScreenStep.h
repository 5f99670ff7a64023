#pragma once

#include "screens/Screens.h"
#include "tests/support/GuiTest.h"

#include <QString>

#include <optional>
#include <utility>

// A step of a table row in a suite that goes from screen to screen: a mouse click
// on a button of one of the screens, written {Screen::Cover, "cmdStart"}, or one of
// the suite's own actions (Action, an enum of its own), written as its value.
template <class Action>
struct ScreenStep {
    ScreenStep() = default;
    ScreenStep(Screen screen, QString button) : screen(screen), button(std::move(button)) {}
    // Not explicit, so that a row can name an action alone.
    ScreenStep(Action action) : action(action) {}

    std::optional<Action> action;  // none: the click
    Screen screen = Screen::Cover;
    QString button;
};

// A named control of one of the screens.
template <class T>
T* control(Screen screen, const QString& name) {
    return GuiTest::find<T>(Screens::form(screen), name);
}

// Clicks a button of one of the screens with the mouse and lets what it started run.
inline void click(Screen screen, const QString& button) {
    GuiTest::click(Screens::form(screen), button);
    GuiTest::settle();
}
