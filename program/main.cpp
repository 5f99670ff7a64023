#include "app/desktop/SingleCopy.h"
#include "program/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Desktop::SingleCopy copy(QCoreApplication::applicationDirPath());
    if (!Program::start(app, copy)) {
        return 0;
    }
    const int status = QApplication::exec();
    Program::finish();
    return status;
}
