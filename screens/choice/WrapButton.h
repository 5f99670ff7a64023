#pragma once

#include <QPushButton>

// A push button whose caption wraps onto further lines at its blanks when one line
// is too wide for it, the way the sample buttons' two-word captions are meant to
// stand in their narrow boxes ("Sample" over "Read").
class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
