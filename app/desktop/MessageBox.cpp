#include "app/desktop/MessageBox.h"

#include <QList>
#include <QMessageBox>

namespace Desktop {

Host::Answer showMessageBox(const Host::MessageBoxRequest& request) {
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.style.icon) {
        case Host::Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Host::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Host::Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Host::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // The first button is the default, as the screens expect (Yes for Yes/No/Cancel),
    // unless the style names the second.
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (request.style.buttons) {
        case Host::Buttons::OkCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case Host::Buttons::YesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case Host::Buttons::YesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            escape = QMessageBox::No;
            break;
        case Host::Buttons::Ok:
            buttons = {QMessageBox::Ok};
            escape = QMessageBox::Ok;
            break;
    }
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons) {
        all |= button;
    }
    box.setStandardButtons(all);
    const bool second = request.style.defaultButton == Host::DefaultButton::Second && buttons.size() > 1;
    box.setDefaultButton(buttons.at(second ? 1 : 0));
    box.setEscapeButton(escape);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Host::Answer::Ok;
        case QMessageBox::Yes:
            return Host::Answer::Yes;
        case QMessageBox::No:
            return Host::Answer::No;
        case QMessageBox::Cancel:
            return Host::Answer::Cancel;
        default:
            // Closed from its frame without a button.
            return request.closedAnswer();
    }
}

}  // namespace Desktop
