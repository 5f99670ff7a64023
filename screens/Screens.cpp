/*
 * Creates, shows, hides and destroys the forms, held in one array indexed by the Screen value.
 * Showing goes through load, which creates the form and runs its Form_Load; as that may unload the
 * form again, load reports what the slot holds afterwards and show stops when it is empty.
 * Unloading empties the slot at once but leaves the object to Qt's deferred deletion, which
 * destroyAll forces.
 */
#include "screens/Screens.h"

#include "app/desktop/Handlers.h"
#include "data/Module1.h"
#include "screens/baseadd/frmBaseAdd.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"
#include "screens/recipe/frmRecipe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

void centre(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // rect() starts at 0, 0, so its centre is the offset from the window's corner: on 1920 x 1040
    // a window of 800 x 600 moves to 959 - 399 = 560 and 519 - 299 = 220.
    window->move(available.center() - window->rect().center());
}

}  // namespace

Screens::Screens(Module1::Objects& objects) : objects_(objects) {}

Screens::~Screens() {
    destroyAll();
}

Form* Screens::form(Screen screen) const {
    return forms_.at(static_cast<std::size_t>(screen)).data();
}
frmCover* Screens::cover() const {
    return static_cast<frmCover*>(form(Screen::Cover));
}
frmBaseAdd* Screens::baseAdd() const {
    return static_cast<frmBaseAdd*>(form(Screen::BaseAdd));
}
frmChoice* Screens::choice() const {
    return static_cast<frmChoice*>(form(Screen::Choice));
}
frmRecipe* Screens::recipe() const {
    return static_cast<frmRecipe*>(form(Screen::Recipe));
}

bool Screens::isVisible(Screen screen) const {
    const Form* loaded = form(screen);
    return loaded && loaded->isVisible();
}

Form* Screens::create(Screen screen) {
    switch (screen) {
        case Screen::Cover:
            return new frmCover(*this);
        case Screen::BaseAdd:
            return new frmBaseAdd(*this, objects_.catalogue);
        case Screen::Choice:
            return new frmChoice(*this, objects_.catalogue, objects_.samples, objects_.blend,
                                 objects_.random);
        case Screen::Recipe:
            return new frmRecipe(*this, objects_.samples, objects_.blend);
    }
    return nullptr;
}

bool Screens::load(Screen screen) {
    if (isLoaded(screen)) {
        return true;
    }
    Form* created = create(screen);
    // Stored before Form_Load runs, so that a Form_Load that unloads its own screen finds it in
    // the slot.
    slot(screen) = created;
    // The cover and the register screen come up centred; the other two where the
    // desktop puts a new window.
    if (screen == Screen::Cover || screen == Screen::BaseAdd) {
        centre(created);
    }
    created->Form_Load();
    // After an unload in Form_Load the slot is empty, while created still points to an object
    // waiting for deletion.
    return form(screen) == created;
}

void Screens::show(Screen screen) {
    if (!load(screen)) {
        return;
    }
    Form* shown = form(screen);
    shown->show();
    shown->activateWindow();
}

void Screens::hide(Screen screen) {
    if (Form* loaded = form(screen)) {
        loaded->hide();
    }
}

void Screens::unload(Screen screen) {
    Form* loaded = form(screen);
    if (!loaded) {
        return;
    }
    // Emptied first, so that loading the screen again before the old object is gone creates a new
    // one.
    slot(screen) = nullptr;
    // The object lives on until Qt deletes it, and a running timer could still fire in that time.
    for (QTimer* timer : loaded->findChildren<QTimer*>()) {
        timer->stop();
    }
    loaded->hide();
    loaded->deleteLater();
}

void Screens::startPicking() {
    Desktop::tryStep([this] { hide(Screen::Cover); });
    Desktop::tryStep([this] { load(Screen::Choice); });
    if (!isLoaded(Screen::Choice)) {
        return;  // its load found no catalogue, said so and brought the cover back
    }
    Desktop::tryStep([this] { choice()->CmdClear_Click(); });
    Desktop::tryStep([this] { show(Screen::Choice); });
}

void Screens::start() {
    show(Screen::Cover);
}

void Screens::destroyAll() {
    for (QPointer<Form>& form : forms_) {
        delete form.data();
        form = nullptr;
    }
    // A screen unloaded from one of its own handlers waits for its deferred deletion;
    // it holds references to the objects, so it goes before they do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
