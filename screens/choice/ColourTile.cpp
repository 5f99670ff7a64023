#include "ColourTile.h"

#include "Ui.h"

ColourTile::ColourTile(QWidget* parent) : QLabel(parent), back_(Ui::buttonFace()) {
    // Keeps its place, name and size, but the screen draws it (see the class comment).
    hide();
}

void ColourTile::setBackColor(const QColor& colour) {
    if (colour == back_) {
        return;
    }
    back_ = colour;
    parentWidget()->update(geometry());
}
