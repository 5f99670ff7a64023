#pragma once

#include "app/Shell.h"
#include "data/Module1.h"
#include "screens/Screens.h"

#include <QString>

#include <memory>

class QApplication;

namespace Desktop {
class SingleCopy;
}

// The program's start-up, the one place where the shell (app/) meets the screens:
// main() and the start-up probe both run it, so what is measured is what a
// perfumer starts.
namespace Program {

// The program as it runs: its objects, made once, the desktop the screens ask
// for boxes, dialogs, the printer and the end, and the screens both are handed to.
// The screens are destroyed first, as they hold on to the other two.
struct Running {
    explicit Running(const QString& programFolder);

    Module1::Objects objects;
    Shell shell;
    Screens screens;
};

// One copy a program folder, then the desktop adapter, the program's objects for
// the folder and the cover, shown. Nothing when another copy runs for the folder:
// it has been asked to come to the front, and this one should end (with 0) having
// made nothing.
std::unique_ptr<Running> start(QApplication& app, Desktop::SingleCopy& copy, const QString& programFolder);

}  // namespace Program
