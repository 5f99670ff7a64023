#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Modal message boxes: every question and message of the screens and the shell goes
// through Shell::messageBox, which the real Qt box answers in the program and a
// script answers in the tests. The data layer shows none: it hands the screens
// results to tell and questions to ask.
namespace Desktop {

// A message box's buttons, its icon, which button Enter presses, and the button
// the user pressed.
enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo };
enum class Icon { None, Critical, Question, Exclamation };
enum class DefaultButton { First, Second };
enum class Answer { Ok, Cancel, Yes, No };

struct BoxStyle {
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;

    bool operator==(const BoxStyle&) const = default;
};

// Shown by every message box that has no title of its own.
QString applicationTitle();

struct MessageBoxRequest {
    QString text;
    BoxStyle style;
    QString title;  // never empty: the application's title stands in for a missing one
    // The visible screen the box stands over, or none where no screen is visible.
    QPointer<QWidget> parent;

    // The answer of a box closed without a button: its only button, its "No", or Cancel.
    Answer closedAnswer() const;
};

// The real Qt message box: the style's buttons, default button and icon, the
// request's title, modal over its parent; returns the button pressed, or the
// answer of a box closed from its frame. It stands where a box without a parent
// stands, in the middle of the screen.
Answer showMessageBox(const MessageBoxRequest& request);

}  // namespace Desktop
