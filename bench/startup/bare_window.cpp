// The baseline: the smallest Qt Widgets program that shows a window of the
// program's size, built with the same compiler and flags.
#include "bench/startup/ProbeExit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(792, 573);
    window.setWindowTitle(QStringLiteral("Bare"));
    ExitWhenPainted exit;
    window.installEventFilter(&exit);
    window.show();
    return QApplication::exec();
}
