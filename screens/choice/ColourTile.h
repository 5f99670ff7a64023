#pragma once

#include <QColor>
#include <QLabel>

// A tile of the colour mosaic: a label without caption or border that holds its
// background colour. Ten times a second all thirty tiles change colour, and thirty
// widgets repainting themselves cost more than a tick may; so the tile is not
// drawn by itself: the screen it stands on paints every tile in one pass, and a
// tile only asks for its own area of the screen to be repainted when its colour
// really changed.
class ColourTile : public QLabel {
    Q_OBJECT
  public:
    explicit ColourTile(QWidget* parent);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& colour);

  private:
    QColor back_;
};
