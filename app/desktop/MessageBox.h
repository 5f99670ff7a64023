#pragma once

#include <QString>

namespace Desktop {

// The real Qt message box behind Host::MsgBox: the style's buttons (its default
// button, or the second one with vbDefaultButton2) and icon, the title given;
// returns the button pressed, or the answer of a box closed from its frame.
int showMessageBox(const QString& text, int style, const QString& title);

}  // namespace Desktop
