#pragma once

#include <QLabel>

// A label that reports a click: a left press and a release over the label, as a
// click on a slot label is meant to place a base.
class SlotLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};
