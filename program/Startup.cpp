#include "program/Startup.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/SingleCopy.h"
#include "data/Module1.h"
#include "program/ReusedMemory.h"
#include "screens/Screens.h"

#include <QApplication>

namespace Program {

bool start(QApplication& app, Desktop::SingleCopy& copy) {
    // A second copy for the same program folder brings the first to the front and
    // ends before it reads or makes anything.
    if (!copy.claim()) {
        return false;
    }
    // Each Start, Base Register and sample list reads its file afresh.
    Program::keepFreedMemoryForReuse();
    Desktop::install(app);
    QObject::connect(&copy, &Desktop::SingleCopy::anotherStarted, &app, &Desktop::bringToFront);
    Module1::reset();
    Screens::start();
    return true;
}

void finish() {
    Screens::destroyAll();
}

}  // namespace Program
