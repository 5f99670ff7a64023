#pragma once

#include <QColor>
#include <QLabel>

// A tile of the colour mosaic: a label without caption or border that paints its
// own background colour. Ten times a second all thirty tiles change colour; setting
// a palette on each would rebuild thirty palettes a tick, so the tile keeps the
// colour itself and only asks to be repainted when it really changed.
class ColourTile : public QLabel {
    Q_OBJECT
  public:
    explicit ColourTile(QWidget* parent = nullptr);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor back_;
};
