#pragma once

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <span>

class Form;
class Shell;
class frmCover;
class frmBaseAdd;
class frmChoice;
class frmRecipe;
namespace Module1 {
struct Objects;
}

enum class Screen { Cover, BaseAdd, Choice, Recipe };

// The four screens, each at most once, and every hand-over between them. Made by
// the program's start-up (a test makes its own) with the objects the screens work
// on, which it hands to each screen it creates. A working screen is created and its
// Form_Load run whenever it is loaded, and destroyed when it is unloaded, so nothing
// on it survives leaving it. The cover is created at start-up and only ever hidden
// and shown again.
//
// A screen tells its ways out as signals and knows nothing of the others; the table
// of transitions (transitions()) says, row for row, where each leads.
class Screens {
  public:
    // What becomes of the screen a transition leaves.
    enum class Left { Hidden, Unloaded, Stays };
    // One row of the table: leaving `from` by its signal `exit`, then entering `to`
    // (none: the program ends). `clearFirst`: the picking screen's blend is emptied
    // (its CmdClear_Click) between its load and its show, as the cover's "Start" asks.
    // `stepwise`: each step is tried on its own, a failed one skipped (the cover's
    // "Start" and "Base Register"); elsewhere a failure is reported and ends the program.
    struct Transition {
        Screen from;
        const char* exit;  // the signal, as a reader and the tests know it
        std::function<void(Form* from, std::function<void()> handOver)> listen;
        Left left;
        std::optional<Screen> to;
        bool clearFirst = false;
        bool stepwise = false;
    };
    static std::span<const Transition> transitions();
    // Where a screen whose load was refused (it has said why) gives way to: it is
    // unloaded, and the cover shown.
    static constexpr Screen kAfterRefusedLoad = Screen::Cover;

    Screens(Module1::Objects& objects, Shell& shell);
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

    // Creates the screen and runs its Form_Load without showing it. A load that was
    // refused unloads the screen again and shows the cover: false.
    bool load(Screen screen);
    // Shows the screen modelessly, loading it first when it is not loaded.
    void show(Screen screen);
    void hide(Screen screen);
    // Destroys the screen and stops its timers. Safe from inside the screen's own
    // handlers: the window goes at once, the object when control returns to Qt.
    void unload(Screen screen);

    // Start-up: creates the cover, centred, and shows it.
    void start();
    // Destroys every screen at once, including those whose deletion is pending.
    void destroyAll();

  private:
    QPointer<Form>& slot(Screen screen) { return forms_.at(static_cast<std::size_t>(screen)); }
    Form* create(Screen screen);
    void handOver(const Transition& transition);

    Module1::Objects& objects_;
    Shell& shell_;
    std::array<QPointer<Form>, 4> forms_;
};
