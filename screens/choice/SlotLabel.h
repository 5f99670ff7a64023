#pragma once

#include <QLabel>

// A blend slot's label: it shows the slot's code and reports a click (a left press
// and a release over the label), as a click on a slot label is meant to place a
// base. A screen reader hears which slot it is, its weight, and its code or that
// it is empty.
class SlotLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Which slot (1 to 6) and its weight caption ("24%").
    void setSlot(int number, const QString& weight);
    // Shows the code (empty: the slot is empty), and says so to a screen reader.
    void showCode(const QString& code);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
    int number_ = 0;
    QString weight_;
};
