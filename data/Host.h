#pragma once

#include <QString>

#include <functional>

// What the data layer needs from the program that hosts it: a modal question and
// the folder the program lives in. The data layer owns this interface; the
// adapter in app/ answers it with real message boxes, tests answer it themselves.
namespace Host {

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

    // The answer of a box closed without a button: its only button, its "No", or Cancel.
    Answer closedAnswer() const;
};

using MessageBoxHandler = std::function<Answer(const MessageBoxRequest&)>;

// Installs the handler that shows (or, in tests, answers) every message box and
// returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal message box and returns the button pressed. Without a title, the
// application's title.
Answer messageBox(const QString& text, BoxStyle style = {}, const QString& title = QString());

// The folder that holds the program; the data folder lives directly under it.
QString programFolder();
void setProgramFolder(const QString& folder);

}  // namespace Host
