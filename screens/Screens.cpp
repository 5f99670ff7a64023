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

using Left = Screens::Left;

// A screen's signal as the table listens to it.
template <class Screen>
auto on(void (Screen::*signal)()) {
    return [signal](Form* from, std::function<void()> handOver) {
        QObject::connect(static_cast<Screen*>(from), signal, from, std::move(handOver));
    };
}

// Every hand-over, as the user meets them: from, the way out, what becomes of the
// screen left, what is entered.
const Screens::Transition kTransitions[] = {
    {Screen::Cover, "Start", on(&frmCover::startRequested), Left::Hidden, Screen::Choice, true, true},
    {Screen::Cover, "Base Register", on(&frmCover::registerRequested), Left::Hidden, Screen::BaseAdd, false,
     true},
    {Screen::Cover, "End", on(&frmCover::endRequested), Left::Unloaded, std::nullopt},
    {Screen::BaseAdd, "Back to Menu", on(&frmBaseAdd::menuRequested), Left::Unloaded, Screen::Cover},
    // After the catalogue is written, or at once when the answer is No.
    {Screen::BaseAdd, "Save and End", on(&frmBaseAdd::endRequested), Left::Stays, std::nullopt},
    {Screen::Choice, "Base Register", on(&frmChoice::registerRequested), Left::Unloaded, Screen::BaseAdd},
    // Only when a slot holds a base: the screen refuses an empty blend itself.
    {Screen::Choice, "to Recipe", on(&frmChoice::recipeRequested), Left::Unloaded, Screen::Recipe},
    {Screen::Choice, "Back to Menu", on(&frmChoice::menuRequested), Left::Unloaded, Screen::Cover},
    {Screen::Choice, "END", on(&frmChoice::endRequested), Left::Stays, std::nullopt},
    // The blend is not emptied.
    {Screen::Recipe, "to Picking", on(&frmRecipe::pickingRequested), Left::Unloaded, Screen::Choice},
    {Screen::Recipe, "End", on(&frmRecipe::endRequested), Left::Stays, std::nullopt},
};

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

std::span<const Screens::Transition> Screens::transitions() {
    return kTransitions;
}

Screens::Screens(Module1::Objects& objects, Shell& shell) : objects_(objects), shell_(shell) {}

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
    Form* created = nullptr;
    switch (screen) {
        case Screen::Cover:
            created = new frmCover(shell_);
            break;
        case Screen::BaseAdd:
            created = new frmBaseAdd(shell_, objects_.catalogue);
            break;
        case Screen::Choice:
            created =
                new frmChoice(shell_, objects_.catalogue, objects_.samples, objects_.blend, objects_.random);
            break;
        case Screen::Recipe:
            created = new frmRecipe(shell_, objects_.samples, objects_.blend, objects_.writer);
            break;
    }
    for (const Transition& transition : kTransitions) {
        if (transition.from == screen) {
            transition.listen(created, [this, &transition] { handOver(transition); });
        }
    }
    return created;
}

// In every row the screen left is dealt with first and the target shown after it.
void Screens::handOver(const Transition& transition) {
    const auto step = [&transition](const std::function<void()>& action) {
        if (transition.stepwise) {
            Desktop::tryStep(action);
        } else {
            action();
        }
    };
    switch (transition.left) {
        case Left::Hidden:
            step([this, &transition] { hide(transition.from); });
            break;
        case Left::Unloaded:
            step([this, &transition] { unload(transition.from); });
            break;
        case Left::Stays:
            break;
    }
    if (!transition.to) {
        shell_.endProgram();
        return;
    }
    const Screen target = *transition.to;
    bool loaded = true;
    step([this, target, &loaded] { loaded = load(target); });
    if (!loaded) {
        return;  // its load said why and brought the cover back: the remaining steps are not made
    }
    if (transition.clearFirst) {
        step([this] { choice()->CmdClear_Click(); });
    }
    step([this, target] { show(target); });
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
    if (created->Form_Load() == Form::Load::Refused) {
        unload(screen);
        show(kAfterRefusedLoad);
        return false;
    }
    return true;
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
