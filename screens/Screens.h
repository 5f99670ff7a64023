#pragma once

#include <QPointer>

#include <array>

class Form;
class frmCover;
class frmBaseAdd;
class frmChoice;
class frmRecipe;
namespace Module1 {
struct Objects;
}

enum class Screen { Cover, BaseAdd, Choice, Recipe };

// The four screens, each at most once, and the operations every hand-over is made
// of. Made by the program's start-up (a test makes its own) with the objects the
// screens work on, which it hands to each screen it creates. A working screen is
// created and its Form_Load run whenever it is loaded, and destroyed when it is
// unloaded, so nothing on it survives leaving it. The cover is created at start-up
// and only ever hidden and shown again.
class Screens {
  public:
    explicit Screens(Module1::Objects& objects);
    // Destroys every screen still there.
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The loaded screen, or nullptr when it is not loaded.
    Form* form(Screen screen) const;
    frmCover* cover() const;
    frmBaseAdd* baseAdd() const;
    frmChoice* choice() const;
    frmRecipe* recipe() const;

    bool isLoaded(Screen screen) const { return form(screen) != nullptr; }
    bool isVisible(Screen screen) const;

    // Creates the screen and runs its Form_Load without showing it. True when the
    // screen is loaded afterwards: a Form_Load may unload its own screen.
    bool load(Screen screen);
    // Shows the screen modelessly, loading it first when it is not loaded.
    void show(Screen screen);
    void hide(Screen screen);
    // Destroys the screen and stops its timers. Safe from inside the screen's own
    // handlers: the window goes at once, the object when control returns to Qt.
    void unload(Screen screen);

    // The cover's "Start": the cover hidden, the picking screen loaded, its blend
    // emptied ("Clear") and the screen shown, each step on its own: a step that
    // fails is skipped and the next runs. When the picking screen's load found no
    // catalogue (it said so and showed the cover), nothing more is done.
    void startPicking();

    // Start-up: creates the cover, centred, and shows it.
    void start();
    // Destroys every screen at once, including those whose deletion is pending.
    void destroyAll();

  private:
    QPointer<Form>& slot(Screen screen) { return forms_.at(static_cast<std::size_t>(screen)); }
    Form* create(Screen screen);

    Module1::Objects& objects_;
    std::array<QPointer<Form>, 4> forms_;
};
