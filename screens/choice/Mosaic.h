#pragma once

#include "data/blend/BlendFigures.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>

// The colour mosaic: 30 square tiles in 5 rows of 6, numbered row by row from the
// top left. Ten times a second every tile may change colour; one widget that owns
// the colours and paints every changed tile in one pass costs far less than thirty
// widgets repainting themselves. A tile asks for a repaint only when its colour
// really changed; the gaps between tiles keep the window's colour.
class Mosaic : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = Module1::kTileCount / kColumns;
    static constexpr int kTileSize = 65;
    static constexpr int kPitch = 72;  // from one tile's left (top) edge to the next one's
    // The widget's size: just the tiles and the gaps between them.
    static constexpr QSize kSize{(kColumns - 1) * kPitch + kTileSize, (kRows - 1) * kPitch + kTileSize};

    explicit Mosaic(QWidget* parent = nullptr);

    QColor tileColour(int tile) const;
    void setTileColour(int tile, const QColor& colour);
    // A tile's square in the widget's own coordinates.
    static QRect tileRect(int tile);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<QColor, Module1::kTileCount> colours_;
};
