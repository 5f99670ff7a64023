#include "tests/support/GuiFixture.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/Handlers.h"
#include "screens/Screens.h"

#include <QApplication>
#include <QTest>

GuiTestProgram& GuiFixture::program() {
    return static_cast<GuiTestProgram&>(DataFixture::program());
}

const EndRecorder& GuiFixture::ending() const {
    if (!ending_) {
        qFatal("GuiFixture::ending() used outside a test function");
    }
    return *ending_;
}

std::unique_ptr<TestProgram> GuiFixture::makeProgram() {
    return std::make_unique<GuiTestProgram>();
}

void GuiFixture::collectLeftovers(QStringList* leftovers) {
    // Destroyed while the script still answers, so that a box on the way out is caught too.
    GuiTestProgram::destroyScreens();
    const std::pair<Screen, const char*> screens[] = {{Screen::Cover, "cover"},
                                                      {Screen::BaseAdd, "register"},
                                                      {Screen::Choice, "picking"},
                                                      {Screen::Recipe, "recipe"}};
    for (const auto& [screen, name] : screens) {
        if (Screens::isLoaded(screen)) {
            *leftovers << QStringLiteral("the %1 screen is still loaded after every screen was destroyed")
                              .arg(QLatin1String(name));
        }
    }
}

void GuiFixture::dropMore() {
    ending_.reset();
}

void GuiFixture::initTestCase() {
    Desktop::install(*qApp);
    Desktop::setEndHandler(nullptr);
}

void GuiFixture::init() {
    DataFixture::init();
    ending_ = std::make_unique<EndRecorder>();
}

void GuiFixture::cleanup() {
    DataFixture::cleanup();
}
