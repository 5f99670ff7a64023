#include "ColourTile.h"

#include "Ui.h"

#include <QPaintEvent>
#include <QPainter>

ColourTile::ColourTile(QWidget* parent) : QLabel(parent), back_(Ui::buttonFace()) {
    // The tile covers every pixel it owns: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourTile::setBackColor(const QColor& colour) {
    if (colour == back_) {
        return;
    }
    back_ = colour;
    update();
}

void ColourTile::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), back_);
}
