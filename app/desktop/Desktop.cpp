#include "app/desktop/Desktop.h"

#include "app/desktop/AccessibleTextBox.h"
#include "app/desktop/Fonts.h"
#include "app/desktop/Images.h"
#include "app/desktop/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <clocale>
#include <cstring>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <langinfo.h>
#endif

namespace Desktop {

void install(QApplication& app) {
    // The name a desktop knows the program by (WM_CLASS, the menu entry), but no
    // display name: Qt's X11 windows append that to every title, and the captions
    // and box titles are to read exactly as given.
    QCoreApplication::setApplicationName(applicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("blend-composer"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // X11 keeps a second copy of each title (WM_NAME) in the encoding of the C
    // library's character locale; under a plain "C" locale a Japanese box title
    // would reach it as Latin-1 garbage, so fall back to the UTF-8 one.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
#endif
    // The program decides itself when it ends (End, or a window closed from its frame).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    app.setWindowIcon(programIcon());
    installFonts();
    installAccessibleTextBoxes();
}

void bringToFront() {
    const auto raise = [](QWidget* window) {
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    };
    QWidget* const box = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != box) {
            raise(window);
        }
    }
    if (box) {
        raise(box);
    }
}

}  // namespace Desktop
