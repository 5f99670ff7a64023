// What start-up ties together: the disk of the program's objects shows the wait
// cursor while a step waits out another program's hold on a data file.
#include "data/storage/Disk.h"
#include "program/Startup.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class tst_Startup : public QObject {
    Q_OBJECT
  private slots:
    void waitCursorWhileAFileIsHeld();
};

void tst_Startup::waitCursorWhileAFileIsHeld() {
    QTemporaryDir folder;
    Program::Running running(folder.path());
    const Storage::Disk::WaitIndicator installed = running.objects.disk().setWaitIndicator({});
    running.objects.disk().setWaitIndicator(installed);
    CHECKED(GuiTest::verifyWaitCursor(installed));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
