#pragma once

#include <QLabel>

// The numbers under the palette swatches. The caption is the legend's text, groups
// of blanks each followed by a number; each number is drawn centred under its
// swatch rather than where the blanks of the installed font happen to push it, so
// the legend lines up whatever font stands in for the screen's Gothic.
class PaletteLegend : public QLabel {
    Q_OBJECT
  public:
    // firstCentre: the centre of the first swatch from the label's left edge;
    // pitch: the distance from one swatch to the next.
    PaletteLegend(const QString& caption, double firstCentre, double pitch, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double firstCentre_;
    double pitch_;
};
