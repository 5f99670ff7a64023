// The program's own start-up (Program::start, as main runs it), ending once the
// cover has been painted. With a folder argument it then presses "Start" with that
// folder as the program folder and ends once the picking screen has been painted.
#include "app/desktop/SingleCopy.h"
#include "bench/startup/ProbeExit.h"
#include "program/Startup.h"
#include "screens/Screens.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Desktop::SingleCopy copy(QCoreApplication::applicationDirPath());
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    const std::unique_ptr<Program::Running> running = Program::start(app, copy, folder);
    if (!running) {
        return 3;
    }
    Screens& screens = running->screens;
    ExitWhenPainted exit;
    if (argc > 1) {
        ExitWhenPainted::sinceStart().start();
        screens.cover()->cmdStart_Click();
        if (!screens.choice()) {
            return 2;
        }
        screens.form(Screen::Choice)->installEventFilter(&exit);
    } else {
        screens.form(Screen::Cover)->installEventFilter(&exit);
    }
    return QApplication::exec();
}
