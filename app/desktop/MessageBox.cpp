#include "app/desktop/MessageBox.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace Desktop {
namespace {

// Qt puts a box over the middle of its parent; the boxes stand in the middle of the
// screen, where they stood before they had one.
class CentredBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        if (event->spontaneous() || !over || !screen()) {
            return;
        }
        // Moved by as much as the parent's middle lies off the screen's, kept on the screen.
        const QRect desk = screen()->availableGeometry();
        const QPoint parentMiddle = over->mapToGlobal(QPoint(over->width() / 2, over->height() / 2));
        const QPoint deskMiddle(desk.x() + desk.width() / 2, desk.y() + desk.height() / 2);
        QPoint to = pos() + (deskMiddle - parentMiddle);
        to.setX(std::clamp(to.x(), desk.left(), std::max(desk.left(), desk.right() - width())));
        to.setY(std::clamp(to.y(), desk.top(), std::max(desk.top(), desk.bottom() - height())));
        move(to);
    }
};

}  // namespace

QString applicationTitle() {
    return QStringLiteral("Blend Composer");
}

Answer MessageBoxRequest::closedAnswer() const {
    switch (style.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
            break;
    }
    return Answer::Cancel;
}

Answer showMessageBox(const MessageBoxRequest& request) {
    CentredBox box(request.parent);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.style.icon) {
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // The first button is the default, as the screens expect (Yes for Yes/No/Cancel),
    // unless the style names the second.
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (request.style.buttons) {
        case Buttons::OkCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case Buttons::YesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case Buttons::YesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            escape = QMessageBox::No;
            break;
        case Buttons::Ok:
            buttons = {QMessageBox::Ok};
            escape = QMessageBox::Ok;
            break;
    }
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons) {
        all |= button;
    }
    box.setStandardButtons(all);
    const bool second = request.style.defaultButton == DefaultButton::Second && buttons.size() > 1;
    box.setDefaultButton(buttons.at(second ? 1 : 0));
    box.setEscapeButton(escape);
    // The keyboard goes back where it was when the box goes: without a window
    // manager (or with one that does not) nothing else gives the screen under it the
    // focus again, parent or not.
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int pressed = box.exec();
    if (before && before->isVisible()) {
        before->activateWindow();
    }
    switch (pressed) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // Closed from its frame without a button.
            return request.closedAnswer();
    }
}

}  // namespace Desktop
