// The program's own start-up (Program::start, as main runs it), ending once the
// cover has been painted. With a folder argument it then presses "Start" with that
// folder as the program folder and ends once the picking screen has been painted.
#include "app/desktop/SingleCopy.h"
#include "bench/startup/ProbeExit.h"
#include "data/Host.h"
#include "program/Startup.h"
#include "screens/Screens.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Desktop::SingleCopy copy(QCoreApplication::applicationDirPath());
    if (!Program::start(app, copy)) {
        return 3;
    }
    ExitWhenPainted exit;
    if (argc > 1) {
        Host::setProgramFolder(QString::fromLocal8Bit(argv[1]));
        ExitWhenPainted::sinceStart().start();
        Screens::cover()->cmdStart_Click();
        if (!Screens::choice()) {
            return 2;
        }
        Screens::form(Screen::Choice)->installEventFilter(&exit);
    } else {
        Screens::form(Screen::Cover)->installEventFilter(&exit);
    }
    const int status = QApplication::exec();
    Program::finish();
    return status;
}
