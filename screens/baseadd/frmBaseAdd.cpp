#include "frmBaseAdd.h"

#include "BaseCatalogue.h"
#include "DataPath.h"
#include "Host.h"
#include "Screens.h"

#include <QPushButton>

using namespace Module1;

frmBaseAdd::frmBaseAdd() : Form(QStringLiteral("frmBaseAdd"), QStringLiteral("Base Register")) {
    const QFont font = Ui::gothic(12, true);
    cmdModori = addButton(QStringLiteral("cmdModori"), QStringLiteral("Back to Menu"), {608, 392, 121, 41},
                          QColor(255, 255, 128), font);
    cmdExit = addButton(QStringLiteral("cmdExit"), QStringLiteral("Save and End"), {608, 456, 121, 41},
                        QColor(255, 192, 128), font);
    onClick(cmdModori, "cmdModori_Click", &frmBaseAdd::cmdModori_Click);
    onClick(cmdExit, "cmdExit_Click", &frmBaseAdd::cmdExit_Click);
}

void frmBaseAdd::Form_Load() {
    const FileRead read = LoadBaseCatalogueForRegister(&RecCount);
    if (read.status == FileRead::Failed) {
        // Never open onto a catalogue that could not be read: saving would overwrite it with less.
        Host::MsgBox(read.message, Host::vbCritical);
        Screens::unload(Screen::BaseAdd);
        Screens::show(Screen::Cover);
        return;
    }
    RecNo = 1;
}

void frmBaseAdd::cmdExit_Click() {
    const int answer = Host::MsgBox(QStringLiteral("[%1]を保存して終了しますか？").arg(kBaseFile),
                                    Host::vbYesNoCancel + Host::vbQuestion, QStringLiteral("ベースデータ保存"));
    if (answer == Host::vbNo) {
        Ui::End();
        return;
    }
    if (answer != Host::vbYes) {
        return;
    }
    QString message;
    if (!SaveBaseCatalogue(RecCount, &message)) {
        if (!message.isEmpty()) {
            Host::MsgBox(message, Host::vbCritical);
        }
        return;
    }
    Ui::End();
}

void frmBaseAdd::cmdModori_Click() {
    Screens::unload(Screen::BaseAdd);
    Screens::show(Screen::Cover);
}

void frmBaseAdd::frameClosed() { cmdExit_Click(); }
