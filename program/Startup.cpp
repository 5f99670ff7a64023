#include "program/Startup.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/SingleCopy.h"
#include "data/storage/Disk.h"
#include "program/ReusedMemory.h"

#include <QApplication>

namespace Program {

Running::Running(const QString& programFolder) : objects(programFolder), screens(objects, shell) {
    // While a step waits out another program's hold on a data file, the wait cursor shows.
    objects.disk().setWaitIndicator(Desktop::showBusy);
}

std::unique_ptr<Running> start(QApplication& app, Desktop::SingleCopy& copy, const QString& programFolder) {
    // A second copy for the same program folder brings the first to the front and
    // ends before it reads or makes anything.
    if (!copy.claim()) {
        return nullptr;
    }
    // Each Start, Base Register and sample list reads its file afresh.
    Program::keepFreedMemoryForReuse();
    Desktop::install(app);
    QObject::connect(&copy, &Desktop::SingleCopy::anotherStarted, &app, &Desktop::bringToFront);
    auto running = std::make_unique<Running>(programFolder);
    running->screens.start();
    return running;
}

}  // namespace Program
