#include "app/desktop/Handlers.h"

#include "app/AppTexts.h"
#include "app/desktop/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

#include <exception>

namespace Desktop {
namespace {

EndHandler& endHandler() {
    static EndHandler current;
    return current;
}

}  // namespace

void quitProgram() {
    // Windows are only hidden: destroying a screen here would pull it from under
    // the handler that is still on the stack. They go with the application object.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QCoreApplication::exit(0);
}

void endProgram() {
    if (endHandler()) {
        endHandler()();
    }
}

EndHandler setEndHandler(EndHandler handler) {
    return std::exchange(endHandler(), std::move(handler));
}

bool runHandler(const QString& name, const std::function<void()>& handler) {
    QString failure;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = AppTexts::unknownFailure();
    }
    messageBox(AppTexts::unexpectedFailure(name, failure), {.icon = Icon::Critical});
    endProgram();
    return false;
}

bool tryStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

void showBusy(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace Desktop
