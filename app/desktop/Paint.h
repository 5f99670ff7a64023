#pragma once

#include <QColor>

class QLabel;
class QPushButton;

namespace Desktop {

// The desktop's button-face colour, the background of windows and empty slots.
QColor buttonFace();

// Paints a push button in its own colour rather than the style's.
void paintButton(QPushButton* button, QColor colour);
// Paints a label's background (the colour stays readable back from the palette).
void paintLabel(QLabel* label, QColor colour);
QColor labelColour(const QLabel* label);

}  // namespace Desktop
