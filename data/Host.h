#pragma once

#include <QString>

#include <functional>

// What the data layer needs from the program that hosts it: a modal question and
// the folder the program lives in. The data layer owns this interface; the
// adapter in app/ answers it with real message boxes, tests answer it themselves.
namespace Host {

// Message box styles and answers, with the numeric values the screens are written against.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
// The second button is the default (the first is, without it).
inline constexpr int vbDefaultButton2 = 256;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Shown by every message box that has no title of its own.
QString applicationTitle();

struct MessageBoxRequest {
    QString text;
    int style = vbOKOnly;
    QString title;  // never empty: the application's title stands in for a missing one

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButton() const { return style & 0xF00; }
    // The answer of a box closed without a button: its only button, its "No", or Cancel.
    int closedAnswer() const { return buttons() == vbOKOnly ? vbOK : buttons() == vbYesNo ? vbNo : vbCancel; }
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs the handler that shows (or, in tests, answers) every message box and
// returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal message box and returns the button pressed (vbOK, vbCancel, vbYes, vbNo).
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// The folder that holds the program; the data folder lives directly under it.
QString programFolder();
void setProgramFolder(const QString& folder);

}  // namespace Host
