#include "program/Startup.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/SingleCopy.h"
#include "program/ReusedMemory.h"

#include <QApplication>

namespace Program {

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
