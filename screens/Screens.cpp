#include "screens/Screens.h"

#include "screens/baseadd/frmBaseAdd.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"
#include "screens/recipe/frmRecipe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <array>

namespace {

void centre(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    window->move(available.center() - window->rect().center());
}

}  // namespace

QPointer<Form>& Screens::slot(Screen screen) {
    static std::array<QPointer<Form>, 4> forms;
    return forms.at(static_cast<std::size_t>(screen));
}

Form* Screens::form(Screen screen) {
    return slot(screen).data();
}
frmCover* Screens::cover() {
    return static_cast<frmCover*>(form(Screen::Cover));
}
frmBaseAdd* Screens::baseAdd() {
    return static_cast<frmBaseAdd*>(form(Screen::BaseAdd));
}
frmChoice* Screens::choice() {
    return static_cast<frmChoice*>(form(Screen::Choice));
}
frmRecipe* Screens::recipe() {
    return static_cast<frmRecipe*>(form(Screen::Recipe));
}

bool Screens::isVisible(Screen screen) {
    const Form* loaded = form(screen);
    return loaded && loaded->isVisible();
}

Form* Screens::create(Screen screen) {
    switch (screen) {
        case Screen::Cover:
            return new frmCover;
        case Screen::BaseAdd:
            return new frmBaseAdd;
        case Screen::Choice:
            return new frmChoice;
        case Screen::Recipe:
            return new frmRecipe;
    }
    return nullptr;
}

bool Screens::load(Screen screen) {
    if (isLoaded(screen)) {
        return true;
    }
    Form* created = create(screen);
    slot(screen) = created;
    // The cover and the register screen come up centred; the other two where the
    // desktop puts a new window.
    if (screen == Screen::Cover || screen == Screen::BaseAdd) {
        centre(created);
    }
    created->Form_Load();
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
    slot(screen) = nullptr;
    for (QTimer* timer : loaded->findChildren<QTimer*>()) {
        timer->stop();
    }
    loaded->hide();
    loaded->deleteLater();
}

void Screens::start() {
    show(Screen::Cover);
}

void Screens::destroyAll() {
    for (Screen screen : {Screen::Cover, Screen::BaseAdd, Screen::Choice, Screen::Recipe}) {
        delete slot(screen).data();
        slot(screen) = nullptr;
    }
}
