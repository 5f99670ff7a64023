#pragma once

#include "screens/Screens.h"
#include "tests/support/GuiTest.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

// A step of a table row in a suite that drives the screens. The step every such
// suite shares is a mouse click on a button of one of the screens, written
// {Screen::Cover, "cmdStart"}. Every other step is one of the suite's own
// (Action, an enum of its own), written as its value alone, or made by a helper of
// the suite with the text and the number that action needs.
template <class Action>
struct ScreenStep {
    ScreenStep() = default;
    ScreenStep(Screen screen, QString button) : screen(screen), text(std::move(button)) {}
    // Not explicit, so that a row can name an action alone.
    ScreenStep(Action action, QString text = {}, int number = 0)
        : action(action), text(std::move(text)), number(number) {}

    std::optional<Action> action;   // none: the click
    Screen screen = Screen::Cover;  // the click's
    QString text;                   // the button clicked, or what the action names or types
    int number = 0;                 // what the action counts: a list entry, a slot, a text box
};

template <class Action>
bool contains(const QList<ScreenStep<Action>>& steps, Action action) {
    return std::any_of(steps.begin(), steps.end(),
                       [action](const ScreenStep<Action>& step) { return step.action == action; });
}

// A named control of one of the screens.
template <class T>
T* control(const Screens& screens, Screen screen, const QString& name) {
    return GuiTest::find<T>(screens.form(screen), name);
}

// Clicks a button of one of the screens with the mouse and lets what it started run.
inline void click(const Screens& screens, Screen screen, const QString& button) {
    GuiTest::click(screens.form(screen), button);
    GuiTest::settle();
}
