#include "app/frmCover.h"

#include "app/Screens.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/Images.h"
#include "screens/choice/frmChoice.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const Control::Font kButtonFont{18, true};

const Layout kLayout = {
    // The picture stretched to the box in both directions (its own proportions are
    // not kept), scaled when the program was built.
    {"Image1", Control::Kind::Label, {80, 56, 632, 408}},
    {"cmdToroku",
     Control::Kind::Button,
     {112, 488, 169, 41},
     "Base Register",
     kButtonFont,
     {255, 255, 128},
     1},
    {"cmdStart", Control::Kind::Button, {344, 488, 169, 41}, "Start", kButtonFont, {128, 255, 128}, 0},
    {"cmdExit", Control::Kind::Button, {640, 488, 49, 41}, "End", kButtonFont, {255, 192, 128}, 2},
};

}  // namespace

frmCover::frmCover() : Form(QStringLiteral("frmCover"), QStringLiteral("Cover Page")) {
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(background);
    setAutoFillBackground(true);

    build(kLayout);
    auto* image = control<QLabel>(QStringLiteral("Image1"));
    image->setPixmap(QPixmap::fromImage(Desktop::resourceImage(QStringLiteral(":/assets/cover.raw"))));
    image->setAccessibleName(QStringLiteral("Cover picture"));
    control<QPushButton>(QStringLiteral("cmdStart"))->setFocus();

    onClick(QStringLiteral("cmdStart"), "cmdStart_Click", &frmCover::cmdStart_Click);
    onClick(QStringLiteral("cmdToroku"), "cmdToroku_Click", &frmCover::cmdToroku_Click);
    onClick(QStringLiteral("cmdExit"), "cmdExit_Click", &frmCover::cmdExit_Click);
}

void frmCover::cmdStart_Click() {
    // Each step is tried on its own: a failed step is skipped and the next one runs.
    Desktop::tryStep([] { Screens::hide(Screen::Cover); });
    Desktop::tryStep([] { Screens::load(Screen::Choice); });
    if (!Screens::isLoaded(Screen::Choice)) {
        return;  // its load found no catalogue, said so and brought the cover back
    }
    Desktop::tryStep([] { Screens::choice()->CmdClear_Click(); });
    Desktop::tryStep([] { Screens::show(Screen::Choice); });
}

void frmCover::cmdToroku_Click() {
    Desktop::tryStep([] { Screens::hide(Screen::Cover); });
    Desktop::tryStep([] { Screens::show(Screen::BaseAdd); });
}

void frmCover::cmdExit_Click() {
    Screens::unload(Screen::Cover);
    Desktop::End();
}

void frmCover::frameClosed() {
    cmdExit_Click();
}
