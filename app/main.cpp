#include "Screens.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Ui::install(app);
    Screens::start();
    const int status = QApplication::exec();
    Screens::destroyAll();
    return status;
}
