#include "screens/cover/frmCover.h"

#include "app/desktop/Images.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const Control::Font kButtonFont{18, true};

}  // namespace

Layout frmCover::layout() {
    return {
        // The picture stretched to the box in both directions (its own proportions are
        // not kept), scaled when the program was built.
        {.name = "Image1", .kind = Control::Kind::Label, .rect = {80, 56, 632, 408}, .into = Image1},
        {.name = "cmdToroku",
         .kind = Control::Kind::Button,
         .rect = {112, 488, 169, 41},
         .caption = "Base Register",
         .font = kButtonFont,
         .back = {255, 255, 128},
         .tab = 1,
         .into = cmdToroku},
        {.name = "cmdStart",
         .kind = Control::Kind::Button,
         .rect = {344, 488, 169, 41},
         .caption = "Start",
         .font = kButtonFont,
         .back = {128, 255, 128},
         .tab = 0,
         .into = cmdStart},
        {.name = "cmdExit",
         .kind = Control::Kind::Button,
         .rect = {640, 488, 49, 41},
         .caption = "End",
         .font = kButtonFont,
         .back = {255, 192, 128},
         .tab = 2,
         .into = cmdExit},
    };
}

frmCover::frmCover(Shell& shell) : Form(shell, QStringLiteral("frmCover"), QStringLiteral("Cover Page")) {
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(background);
    setAutoFillBackground(true);

    build(layout());
    Image1->setPixmap(QPixmap::fromImage(Desktop::resourceImage(QStringLiteral(":/assets/cover.raw"))));
    Image1->setAccessibleName(QStringLiteral("Cover picture"));
    cmdStart->setFocus();

    onClick(cmdStart, &frmCover::cmdStart_Click);
    onClick(cmdToroku, &frmCover::cmdToroku_Click);
    onClick(cmdExit, &frmCover::cmdExit_Click);
}

// What each leads to is the hand-over's (Screens): the cover hidden or unloaded,
// the next screen loaded and shown, or the program's end.
void frmCover::cmdStart_Click() {
    emit startRequested();
}

void frmCover::cmdToroku_Click() {
    emit registerRequested();
}

void frmCover::cmdExit_Click() {
    emit endRequested();
}

// Closing the window takes the same route as the End button, so the cover is unloaded here too
// before the program ends.
void frmCover::frameClosed() {
    cmdExit_Click();
}
