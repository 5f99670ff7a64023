#include "app/Screens.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/SingleCopy.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A second copy for the same program folder brings the first to the front and
    // ends before it reads or makes anything.
    Desktop::SingleCopy copy(QCoreApplication::applicationDirPath());
    if (!copy.claim()) {
        return 0;
    }
    Desktop::install(app);
    QObject::connect(&copy, &Desktop::SingleCopy::anotherStarted, &app, &Desktop::bringToFront);
    Screens::start();
    const int status = QApplication::exec();
    Screens::destroyAll();
    return status;
}
