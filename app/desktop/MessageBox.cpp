#include "app/desktop/MessageBox.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Desktop {
namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}

}  // namespace

QString applicationTitle() {
    return QStringLiteral("Blend Composer");
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next) {
    return std::exchange(handler(), std::move(next));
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

Answer messageBox(const QString& text, BoxStyle style, const QString& title) {
    const MessageBoxRequest request{text, style, title.isEmpty() ? applicationTitle() : title};
    if (!handler()) {
        // No one to ask: behave like a user who closes the box, which never confirms anything.
        qWarning("Unanswered message box: %s", qUtf8Printable(text));
        return request.closedAnswer();
    }
    return handler()(request);
}

Answer showMessageBox(const MessageBoxRequest& request) {
    QMessageBox box;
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
    // The keyboard goes back where it was when the box goes: the box has no parent,
    // and without a window manager (or with one that does not) nothing else would
    // give the screen under it the focus again.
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
