#include "tests/support/GuiFixture.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/Handlers.h"
#include "screens/Screens.h"

#include <QApplication>

#include <QTest>

#include <utility>

namespace {

template <class T>
T& inside(const std::unique_ptr<T>& member, const char* what) {
    if (!member) {
        qFatal("GuiFixture::%s() used outside a test function", what);
    }
    return *member;
}

}  // namespace

GuiTestProgram& GuiFixture::program() {
    return inside(program_, "program");
}

BoxScript& GuiFixture::boxes() {
    if (!boxes_ && program_) {
        qFatal("GuiFixture::boxes() used after showRealBoxes()");
    }
    return inside(boxes_, "boxes");
}

const EndRecorder& GuiFixture::ending() const {
    return inside(ending_, "ending");
}

void GuiFixture::showRealBoxes() {
    if (boxes_ && boxes_->pending() > 0) {
        qFatal("GuiFixture::showRealBoxes() with answers queued: %s",
               qPrintable(boxes_->unused().join(QStringLiteral(", "))));
    }
    boxes_.reset();
}

void GuiFixture::initTestCase() {
    Desktop::install(*qApp);
    Desktop::setEndHandler(nullptr);
}

void GuiFixture::init() {
    drop();
    program_ = std::make_unique<GuiTestProgram>();
    boxes_ = std::make_unique<BoxScript>();
    ending_ = std::make_unique<EndRecorder>();
}

void GuiFixture::cleanup() {
    QStringList leftovers;
    // A test that failed stopped short of the boxes it meant to answer: its own
    // failure is the news, its unused answers are not.
    if (boxes_ && boxes_->pending() > 0 && !QTest::currentTestFailed()) {
        QStringList shown;
        for (const Host::MessageBoxRequest& box : boxes_->boxes()) {
            shown << u'"' + box.text + u'"';
        }
        leftovers << QStringLiteral("%1 queued answer(s) no message box took: %2 (the boxes that came: %3)")
                         .arg(boxes_->pending())
                         .arg(boxes_->unused().join(QStringLiteral(", ")),
                              shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", ")));
    }
    // Destroyed while the script still answers, so that a box on the way out is caught too.
    GuiTestProgram::destroyScreens();
    const std::pair<Screen, const char*> screens[] = {{Screen::Cover, "cover"},
                                                      {Screen::BaseAdd, "register"},
                                                      {Screen::Choice, "picking"},
                                                      {Screen::Recipe, "recipe"}};
    for (const auto& [screen, name] : screens) {
        if (Screens::isLoaded(screen)) {
            leftovers << QStringLiteral("the %1 screen is still loaded after every screen was destroyed")
                             .arg(QLatin1String(name));
        }
    }
    drop();
    QVERIFY2(leftovers.isEmpty(),
             qPrintable(QStringLiteral("left behind by the test: ") + leftovers.join(QStringLiteral("; "))));
}

void GuiFixture::drop() {
    // Newest first, so that each puts back the handler it replaced.
    ending_.reset();
    boxes_.reset();
    program_.reset();
}
