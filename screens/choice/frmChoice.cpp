#include "frmChoice.h"

#include "BaseCatalogue.h"
#include "Blend.h"
#include "DataPath.h"
#include "Host.h"
#include "Screens.h"

#include <QListWidget>
#include <QPushButton>

using namespace Module1;

frmChoice::frmChoice() : Form(QStringLiteral("frmChoice"), QStringLiteral("Base Picking")) {
    setFont(Ui::gothic(12, true));

    lstIchilan = new QListWidget(this);
    lstIchilan->setObjectName(QStringLiteral("lstIchilan"));
    lstIchilan->setGeometry(32, 160, 105, 356);

    SampleList = new QListWidget(this);
    SampleList->setObjectName(QStringLiteral("SampleList"));
    SampleList->setGeometry(528, 144, 105, 260);
    SampleList->hide();

    const QFont font = Ui::gothic(12, true);
    CmdClear = addButton(QStringLiteral("CmdClear"), QStringLiteral("Clear"), {656, 208, 105, 33},
                         QColor(255, 192, 128), font);
    cmdtoRecepi = addButton(QStringLiteral("cmdtoRecepi"), QStringLiteral("to Recipe"), {656, 264, 105, 33},
                            QColor(128, 255, 128), font);
    cmdtoBaseAdd = addButton(QStringLiteral("cmdtoBaseAdd"), QStringLiteral("Base Register"),
                             {656, 352, 105, 41}, QColor(255, 255, 128), font);
    cmdModori = addButton(QStringLiteral("cmdModori"), QStringLiteral("Back to Menu"), {656, 432, 105, 41},
                          QColor(192, 192, 255), font);
    cmdEnd = addButton(QStringLiteral("cmdEnd"), QStringLiteral("END"), {656, 496, 65, 49}, QColor(255, 192, 128),
                       font);

    onClick(CmdClear, "CmdClear_Click", &frmChoice::CmdClear_Click);
    onClick(cmdtoRecepi, "cmdtoRecepi_Click", &frmChoice::cmdtoRecepi_Click);
    onClick(cmdtoBaseAdd, "cmdtoBaseAdd_Click", &frmChoice::cmdtoBaseAdd_Click);
    onClick(cmdModori, "cmdModori_Click", &frmChoice::cmdModori_Click);
    onClick(cmdEnd, "cmdEnd_Click", &frmChoice::cmdEnd_Click);
}

void frmChoice::Form_Load() {
    lstIchilan->clear();
    SampleList->hide();
    SampleDeleteMode = false;

    QStringList codes;
    const FileRead read = LoadBaseCatalogueForPicking(&codes);
    if (read.status != FileRead::Loaded) {
        if (read.status == FileRead::Missing) {
            Host::MsgBox(QStringLiteral("[%1] がありません！").arg(kBaseFile));
        } else {
            Host::MsgBox(read.message, Host::vbCritical);
        }
        Screens::unload(Screen::Choice);
        Screens::show(Screen::Cover);
        return;
    }
    BaseCount = static_cast<int>(codes.size());
    lstIchilan->addItems(codes);
}

void frmChoice::CmdClear_Click() {
    SampleList->hide();
    ClearBlend();
}

void frmChoice::cmdtoRecepi_Click() {
    SampleList->hide();
    QString joined;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        joined += ChoiceCode[slot];
    }
    if (joined.isEmpty()) {
        Host::MsgBox(QStringLiteral("１つ以上の Base データをセットして下さい！"));
        return;
    }
    Screens::unload(Screen::Choice);
    Screens::show(Screen::Recipe);
}

void frmChoice::cmdtoBaseAdd_Click() {
    Screens::unload(Screen::Choice);
    Screens::show(Screen::BaseAdd);
}

void frmChoice::cmdModori_Click() {
    Screens::unload(Screen::Choice);
    Screens::show(Screen::Cover);
}

void frmChoice::cmdEnd_Click() { Ui::End(); }

void frmChoice::frameClosed() { cmdEnd_Click(); }
