// The program's own start-up (the same steps as main), ending once the cover has
// been painted. With a folder argument it then presses "Start" with that folder as
// the program folder and ends once the picking screen has been painted.
#include "Host.h"
#include "ProbeExit.h"
#include "app/Screens.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/SingleCopy.h"
#include "app/frmCover.h"
#include "screens/choice/frmChoice.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Desktop::SingleCopy copy(QCoreApplication::applicationDirPath());
    if (!copy.claim()) {
        return 3;
    }
    Desktop::install(app);
    QObject::connect(&copy, &Desktop::SingleCopy::anotherStarted, &app, &Desktop::bringToFront);
    ExitWhenPainted exit;
    if (argc > 1) {
        Host::setProgramFolder(QString::fromLocal8Bit(argv[1]));
        Screens::start();
        ExitWhenPainted::sinceStart().start();
        Screens::cover()->cmdStart_Click();
        if (!Screens::choice()) {
            return 2;
        }
        Screens::form(Screen::Choice)->installEventFilter(&exit);
    } else {
        Screens::start();
        Screens::form(Screen::Cover)->installEventFilter(&exit);
    }
    const int status = QApplication::exec();
    Screens::destroyAll();
    return status;
}
