/*
 * Keeps a slot's visible code and its spoken name in step, and builds a click from a left press
 * and a release inside the label.
 */
#include "screens/choice/SlotLabel.h"

#include "screens/choice/ChoiceTexts.h"

#include <QMouseEvent>

void SlotLabel::setSlot(int number, const QString& weight) {
    number_ = number;
    weight_ = weight;
    // Spoken name includes number and weight, so it is rebuilt around the code already shown.
    showCode(text());
}

void SlotLabel::showCode(const QString& code) {
    setText(code);
    setAccessibleName(ChoiceTexts::slotName(number_, weight_, code));
}

void SlotLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SlotLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}
