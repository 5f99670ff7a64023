/*
 * Shows the cover picture and three buttons, and passes each choice on to the other screens or
 * ends the program. The constructor builds the controls from the layout table first, because the
 * picture, the focus and the click handlers are attached to controls looked up by name.
 */
#include "screens/cover/frmCover.h"

#include "app/desktop/Handlers.h"
#include "app/desktop/Images.h"
#include "screens/Screens.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const Control::Font kButtonFont{18, true};

// The names are the keys the constructor uses to find the controls, so a renamed row needs the
// same change there.
const Layout kLayout = {
    // The picture stretched to the box in both directions (its own proportions are
    // not kept), scaled when the program was built.
    {.name = "Image1", .kind = Control::Kind::Label, .rect = {80, 56, 632, 408}},
    {.name = "cmdToroku",
     .kind = Control::Kind::Button,
     .rect = {112, 488, 169, 41},
     .caption = "Base Register",
     .font = kButtonFont,
     .back = {255, 255, 128},
     .tab = 1},
    {.name = "cmdStart",
     .kind = Control::Kind::Button,
     .rect = {344, 488, 169, 41},
     .caption = "Start",
     .font = kButtonFont,
     .back = {128, 255, 128},
     .tab = 0},
    {.name = "cmdExit",
     .kind = Control::Kind::Button,
     .rect = {640, 488, 49, 41},
     .caption = "End",
     .font = kButtonFont,
     .back = {255, 192, 128},
     .tab = 2},
};

}  // namespace

frmCover::frmCover(Screens& screens)
    : Form(QStringLiteral("frmCover"), QStringLiteral("Cover Page")), screens_(screens) {
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(background);
    setAutoFillBackground(true);

    build(kLayout);
    auto* image = control<QLabel>(QStringLiteral("Image1"));
    image->setPixmap(QPixmap::fromImage(Desktop::resourceImage(QStringLiteral(":/assets/cover.raw"))));
    image->setAccessibleName(QStringLiteral("Cover picture"));
    // Start is also first in the tab order (tab 0), so the keyboard begins there.
    control<QPushButton>(QStringLiteral("cmdStart"))->setFocus();

    onClick(QStringLiteral("cmdStart"), &frmCover::cmdStart_Click);
    onClick(QStringLiteral("cmdToroku"), &frmCover::cmdToroku_Click);
    onClick(QStringLiteral("cmdExit"), &frmCover::cmdExit_Click);
}

void frmCover::cmdStart_Click() {
    screens_.startPicking();
}

// The cover is only hidden on this path, whereas End unloads it.
void frmCover::cmdToroku_Click() {
    // Each step is tried on its own: a failed step is skipped and the next one runs.
    Desktop::tryStep([this] { screens_.hide(Screen::Cover); });
    Desktop::tryStep([this] { screens_.show(Screen::BaseAdd); });
}

void frmCover::cmdExit_Click() {
    screens_.unload(Screen::Cover);
    Desktop::endProgram();
}

// Closing the window takes the same route as the End button, so the cover is unloaded here too
// before the program ends.
void frmCover::frameClosed() {
    cmdExit_Click();
}
