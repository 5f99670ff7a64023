// What start-up ties together: the disk of the program's objects shows the wait
// cursor while a step waits out another program's hold on a data file.
#include "data/storage/Disk.h"
#include "program/Startup.h"

#include <QApplication>
#include <QCursor>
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
    QVERIFY(installed);
    QVERIFY(!QGuiApplication::overrideCursor());
    installed(true);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    installed(false);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
