#pragma once

#include <QPointer>

class Form;
class frmCover;
class frmBaseAdd;
class frmChoice;
class frmRecipe;

enum class Screen { Cover, BaseAdd, Choice, Recipe };

// The four screens, each at most once, and the operations every hand-over is made
// of. A working screen is created and its Form_Load run whenever it is loaded, and
// destroyed when it is unloaded, so nothing on it survives leaving it. The cover
// is created at start-up and only ever hidden and shown again.
class Screens {
  public:
    // The loaded screen, or nullptr when it is not loaded.
    static Form* form(Screen screen);
    static frmCover* cover();
    static frmBaseAdd* baseAdd();
    static frmChoice* choice();
    static frmRecipe* recipe();

    static bool isLoaded(Screen screen) { return form(screen) != nullptr; }
    static bool isVisible(Screen screen);

    // Creates the screen and runs its Form_Load without showing it. True when the
    // screen is loaded afterwards: a Form_Load may unload its own screen.
    static bool load(Screen screen);
    // Shows the screen modelessly, loading it first when it is not loaded.
    static void show(Screen screen);
    static void hide(Screen screen);
    // Destroys the screen and stops its timers. Safe from inside the screen's own
    // handlers: the window goes at once, the object when control returns to Qt.
    static void unload(Screen screen);

    // Start-up: creates the cover, centred, and shows it.
    static void start();
    // Destroys every screen at once (tests, and the end of main).
    static void destroyAll();

  private:
    static QPointer<Form>& slot(Screen screen);
    static Form* create(Screen screen);
};
