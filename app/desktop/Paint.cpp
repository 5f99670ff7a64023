/*
 * Colours single widgets apart from the desktop's style: buttons through a style sheet, labels
 * through their own palette, from which labelColour reads the background back.
 */
#include "app/desktop/Paint.h"

#include "data/blend/Palette.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace Desktop {

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

void paintButton(QPushButton* button, QColor colour) {
    // One arg() call fills both %1 places; name() gives "#rrggbb", so any alpha is dropped.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px outset %1; }"
                       "QPushButton:pressed { border-style: inset; }"
                       "QPushButton:focus { outline: 1px dotted black; }")
            .arg(colour.name()));
}

void paintLabel(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    // Asked of the application, since the label's own palette may still hold the text colour an
    // earlier call set.
    const QRgb desktopText = QApplication::palette().color(QPalette::WindowText).rgb();
    // The masks cut the alpha byte QRgb carries: 0xFFFF8000 goes in as 0xFF8000.
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgb(Module1::textColourOn(colour.rgb() & 0xFFFFFF, desktopText & 0xFFFFFF)));
    label->setPalette(palette);
    // Without this a plain child label leaves its Window colour unpainted and its parent shows
    // through.
    label->setAutoFillBackground(true);
}

QColor labelColour(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

}  // namespace Desktop
