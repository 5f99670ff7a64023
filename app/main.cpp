#include "Screens.h"
#include "SingleCopy.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A second copy for the same program folder brings the first to the front and
    // ends before it reads or makes anything.
    SingleCopy copy(QCoreApplication::applicationDirPath());
    if (!copy.claim()) {
        return 0;
    }
    Ui::install(app);
    QObject::connect(&copy, &SingleCopy::anotherStarted, &app, &Ui::bringToFront);
    Screens::start();
    const int status = QApplication::exec();
    Screens::destroyAll();
    return status;
}
