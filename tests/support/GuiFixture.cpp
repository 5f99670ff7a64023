/*
 * Builds, around each test function, the shell, the script and recorder hooked onto it, and the
 * screens that use both the shell and the data objects. Construction follows these dependencies
 * and dropMore() takes them down with the users first. The accessors go through inside(), so a use
 * outside a test function ends the run with a named message instead of following a null pointer.
 */
#include "tests/support/GuiFixture.h"

#include "app/desktop/Desktop.h"
#include "screens/Screens.h"

#include <QApplication>
#include <QTest>

GuiFixture::~GuiFixture() = default;

Screens& GuiFixture::screens() {
    return inside(screens_, "GuiFixture::screens");
}

Shell& GuiFixture::shell() {
    return inside(shell_, "GuiFixture::shell");
}

BoxScript& GuiFixture::boxes() {
    // Screens without a script can only mean that showRealBoxes() ran; outside a test function
    // both are null, and inside() reports that case below.
    if (!boxes_ && screens_) {
        qFatal("GuiFixture::boxes() used after showRealBoxes()");
    }
    return inside(boxes_, "GuiFixture::boxes");
}

const EndRecorder& GuiFixture::ending() const {
    return inside(ending_, "GuiFixture::ending");
}

void GuiFixture::showRealBoxes() {
    if (boxes_ && boxes_->pending() > 0) {
        qFatal("GuiFixture::showRealBoxes() with answers queued: %s",
               qPrintable(boxes_->unused().join(QStringLiteral(", "))));
    }
    // The script's destructor gives the shell back the handler it had before init() put the script
    // in place.
    boxes_.reset();
}

void GuiFixture::moveProgramTo(const QString& folder) {
    // The old screens go before the objects they refer to are replaced. The shell, the script and
    // the end recorder stay, so answers already queued and ends already counted carry over to the
    // new folder.
    screens_.reset();
    DataFixture::moveProgramTo(folder);
    screens_ = std::make_unique<Screens>(objects(), *shell_);
}

void GuiFixture::collectLeftovers(QStringList* leftovers) {
    // Destroyed while the script still answers, so that a box on the way out is caught too.
    screens_->destroyAll();
    const std::pair<Screen, const char*> all[] = {{Screen::Cover, "cover"},
                                                  {Screen::BaseAdd, "register"},
                                                  {Screen::Choice, "picking"},
                                                  {Screen::Recipe, "recipe"}};
    for (const auto& [screen, name] : all) {
        if (screens_->isLoaded(screen)) {
            *leftovers << QStringLiteral("the %1 screen is still loaded after every screen was destroyed")
                              .arg(QLatin1String(name));
        }
    }
    // A test that failed stopped short of the boxes it meant to answer: its own
    // failure is the news, its unused answers are not.
    if (boxes_ && boxes_->pending() > 0 && !QTest::currentTestFailed()) {
        QStringList shown;
        for (const Desktop::MessageBoxRequest& box : boxes_->boxes()) {
            shown << u'"' + box.text + u'"';
        }
        *leftovers << QStringLiteral("%1 queued answer(s) no message box took: %2 (the boxes that came: %3)")
                          .arg(boxes_->pending())
                          .arg(boxes_->unused().join(QStringLiteral(", ")),
                               shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", ")));
    }
}

void GuiFixture::dropMore() {
    // The screens hold on to the objects, which DataFixture drops next.
    screens_.reset();
    // The recorder and the script write their former handlers back into the shell as they are
    // destroyed, so the shell has to go last.
    ending_.reset();
    boxes_.reset();
    shell_.reset();
}

void GuiFixture::initTestCase() {
    Desktop::install(*qApp);
}

void GuiFixture::init() {
    // Comes first, because it makes the objects that the screens are built on below.
    DataFixture::init();
    shell_ = std::make_unique<Shell>();
    boxes_ = std::make_unique<BoxScript>(*shell_);
    ending_ = std::make_unique<EndRecorder>(*shell_);
    screens_ = std::make_unique<Screens>(objects(), *shell_);
}

void GuiFixture::cleanup() {
    DataFixture::cleanup();
}
