#include "frmRecipe.h"

#include "Screens.h"

#include <QPushButton>

frmRecipe::frmRecipe() : Form(QStringLiteral("frmRecipe"), QStringLiteral("Recipe")) {
    const QFont font = Ui::gothic(12, true);
    cmdtoChoice = addButton(QStringLiteral("cmdtoChoice"), QStringLiteral("to Picking"), {560, 464, 105, 33},
                            QColor(255, 255, 128), font);
    cmdEnd = addButton(QStringLiteral("cmdEnd"), QStringLiteral("End"), {696, 456, 49, 49}, QColor(255, 192, 128),
                       font);
    onClick(cmdtoChoice, "cmdtoChoice_Click", &frmRecipe::cmdtoChoice_Click);
    onClick(cmdEnd, "cmdEnd_Click", &frmRecipe::cmdEnd_Click);
}

void frmRecipe::Form_Load() {}

void frmRecipe::cmdtoChoice_Click() {
    Screens::unload(Screen::Recipe);
    Screens::show(Screen::Choice);
}

void frmRecipe::cmdEnd_Click() { Ui::End(); }

void frmRecipe::frameClosed() { cmdEnd_Click(); }
