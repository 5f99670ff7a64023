/*
 * Starts the program for its own folder and runs Qt's event loop; running outlives the loop and is
 * destroyed before copy and app.
 */
#include "app/desktop/SingleCopy.h"
#include "program/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program keeps its data beside itself.
    const QString folder = QCoreApplication::applicationDirPath();
    Desktop::SingleCopy copy(folder);
    const std::unique_ptr<Program::Running> running = Program::start(app, copy, folder);
    if (!running) {
        return 0;
    }
    return QApplication::exec();
}
