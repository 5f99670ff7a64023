#include "GuiTest.h"

#include "Screens.h"
#include "Ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

EndRecorder::EndRecorder() {
    Ui::setEndHandler([this] { ++count_; });
}

EndRecorder::~EndRecorder() { Ui::setEndHandler(nullptr); }

GuiTestProgram::GuiTestProgram() { destroyScreens(); }

GuiTestProgram::~GuiTestProgram() { destroyScreens(); }

void GuiTestProgram::destroyScreens() {
    Screens::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace GuiTest {

void click(QWidget* window, const QString& buttonName) {
    QVERIFY2(window, qPrintable(QStringLiteral("no window for ") + buttonName));
    auto* button = window->findChild<QPushButton*>(buttonName);
    QVERIFY2(button, qPrintable(QStringLiteral("no button ") + buttonName));
    QTest::mouseClick(button, Qt::LeftButton);
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace GuiTest
