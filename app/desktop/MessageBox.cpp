#include "app/desktop/MessageBox.h"

#include "data/Host.h"

#include <QList>
#include <QMessageBox>

namespace Desktop {

int showMessageBox(const QString& text, int style, const QString& title) {
    const Host::MessageBoxRequest request{text, style, title};
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(title);
    box.setText(text);
    switch (request.icon()) {
        case Host::vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Host::vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case Host::vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // The first button is the default, as the screens expect (Yes for Yes/No/Cancel),
    // unless the style names the second.
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (request.buttons()) {
        case Host::vbOKCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case Host::vbYesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case Host::vbYesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            escape = QMessageBox::No;
            break;
        default:
            buttons = {QMessageBox::Ok};
            escape = QMessageBox::Ok;
            break;
    }
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons) {
        all |= button;
    }
    box.setStandardButtons(all);
    const bool second = request.defaultButton() == Host::vbDefaultButton2 && buttons.size() > 1;
    box.setDefaultButton(buttons.at(second ? 1 : 0));
    box.setEscapeButton(escape);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Host::vbOK;
        case QMessageBox::Yes:
            return Host::vbYes;
        case QMessageBox::No:
            return Host::vbNo;
        case QMessageBox::Cancel:
            return Host::vbCancel;
        default:
            // Closed from its frame without a button.
            return request.closedAnswer();
    }
}

}  // namespace Desktop
