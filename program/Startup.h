#pragma once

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

// The program as it runs: its objects, made once, and the screens they are
// handed to. The screens go first, as they hold on to the objects.
struct Running {
    explicit Running(const QString& programFolder) : objects(programFolder), screens(objects) {}

    Module1::Objects objects;
    Screens screens;
};

// One copy a program folder, then the desktop adapter, the program's objects for
// the folder and the cover, shown. Nothing when another copy runs for the folder:
// it has been asked to come to the front, and this one should end (with 0) having
// made nothing.
std::unique_ptr<Running> start(QApplication& app, Desktop::SingleCopy& copy, const QString& programFolder);

}  // namespace Program
