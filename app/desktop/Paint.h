#pragma once

#include <QColor>

class QLabel;
class QPushButton;

namespace Desktop {

// The desktop's button-face colour, the background of windows and empty slots.
QColor buttonFace();

// Paints a push button in its own colour rather than the style's.
void paintButton(QPushButton* button, QColor colour);
// Paints a label's background (the colour stays readable back from the palette),
// and its text in a colour that reads on it (Module1::textColourOn: the desktop's
// window-text colour where that reads, else black or white).
void paintLabel(QLabel* label, QColor colour);
QColor labelColour(const QLabel* label);

}  // namespace Desktop
