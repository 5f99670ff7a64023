/*
 * Keeps one colour per tile and paints tiles and gaps together in one pass. A changed colour
 * invalidates only its own square, so the next paint event redraws little more than what changed.
 */
#include "screens/choice/Mosaic.h"

#include "app/desktop/Paint.h"

#include <QPaintEvent>
#include <QPainter>

Mosaic::Mosaic(QWidget* parent) : QWidget(parent) {
    colours_.fill(Desktop::buttonFace());
    // Every pixel is painted here, so nothing behind it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor Mosaic::tileColour(int tile) const {
    return colours_.at(static_cast<std::size_t>(tile));
}

void Mosaic::setTileColour(int tile, const QColor& colour) {
    QColor& current = colours_.at(static_cast<std::size_t>(tile));
    if (colour == current) {
        return;
    }
    current = colour;
    update(tileRect(tile));
}

// Tile 8 falls in column 2 of row 1, so its square starts at (144, 72).
QRect Mosaic::tileRect(int tile) {
    return {kPitch * (tile % kColumns), kPitch * (tile / kColumns), kTileSize, kTileSize};
}

void Mosaic::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRegion gaps = event->region();
    for (int tile = 0; tile < Module1::kTileCount; ++tile) {
        const QRect square = tileRect(tile);
        if (gaps.intersects(square)) {
            painter.fillRect(square, colours_[static_cast<std::size_t>(tile)]);
            // What is left once the tiles are taken out is the gaps, filled below with the
            // window's colour.
            gaps -= square;
        }
    }
    const QColor face = palette().color(QPalette::Window);
    for (const QRect& rect : gaps) {
        painter.fillRect(rect, face);
    }
}
