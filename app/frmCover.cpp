#include "frmCover.h"

#include "Screens.h"
#include "Ui.h"
#include "screens/choice/frmChoice.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

frmCover::frmCover() : Form(QStringLiteral("frmCover"), QStringLiteral("Cover Page")) {
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(background);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(80, 56, 632, 408);
    // The picture stretched to the box in both directions (its own proportions are
    // not kept), scaled when the program was built.
    Image1->setPixmap(QPixmap::fromImage(Ui::resourceImage(QStringLiteral(":/assets/cover.raw"))));
    Image1->setAccessibleName(QStringLiteral("Cover picture"));

    const QFont font = Ui::gothic(18, true);
    cmdToroku = addButton(QStringLiteral("cmdToroku"), QStringLiteral("Base Register"), {112, 488, 169, 41},
                          QColor(255, 255, 128), font);
    cmdStart = addButton(QStringLiteral("cmdStart"), QStringLiteral("Start"), {344, 488, 169, 41},
                         QColor(128, 255, 128), font);
    cmdExit = addButton(QStringLiteral("cmdExit"), QStringLiteral("End"), {640, 488, 49, 41},
                        QColor(255, 192, 128), font);

    setTabOrder(cmdStart, cmdToroku);
    setTabOrder(cmdToroku, cmdExit);
    cmdStart->setFocus();

    onClick(cmdStart, "cmdStart_Click", &frmCover::cmdStart_Click);
    onClick(cmdToroku, "cmdToroku_Click", &frmCover::cmdToroku_Click);
    onClick(cmdExit, "cmdExit_Click", &frmCover::cmdExit_Click);
}

void frmCover::cmdStart_Click() {
    // Each step is tried on its own: a failed step is skipped and the next one runs.
    Ui::tryStep([] { Screens::hide(Screen::Cover); });
    Ui::tryStep([] { Screens::load(Screen::Choice); });
    if (!Screens::isLoaded(Screen::Choice)) {
        return;  // its load found no catalogue, said so and brought the cover back
    }
    Ui::tryStep([] { Screens::choice()->CmdClear_Click(); });
    Ui::tryStep([] { Screens::show(Screen::Choice); });
}

void frmCover::cmdToroku_Click() {
    Ui::tryStep([] { Screens::hide(Screen::Cover); });
    Ui::tryStep([] { Screens::show(Screen::BaseAdd); });
}

void frmCover::cmdExit_Click() {
    Screens::unload(Screen::Cover);
    Ui::End();
}

void frmCover::frameClosed() {
    cmdExit_Click();
}
