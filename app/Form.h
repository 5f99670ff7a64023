#pragma once

#include "app/Shell.h"
#include "app/desktop/MessageBox.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// The member of a screen that a control of its layout table fills: the screen's
// handlers use the member, never a lookup by name. When the screen is built, a
// control of another kind than the member holds ends the program, naming the
// screen and the control, in every build.
class Member {
  public:
    Member() = default;
    // Not explicit, so that a row names the member alone: .into = txtReceName.
    template <class T>
    Member(T*& member)
        : kind_(T::staticMetaObject.className()),
          fill_([&member](QWidget* widget) { return (member = qobject_cast<T*>(widget)) != nullptr; }) {}

    explicit operator bool() const { return static_cast<bool>(fill_); }
    const char* kind() const { return kind_; }
    // Points the member at the control; false when the control is not of its kind.
    bool fill(QWidget* control) const { return fill_(control); }

  private:
    const char* kind_ = nullptr;
    std::function<bool(QWidget*)> fill_;
};

// One row of a screen's layout table: everything the screen shows of a control
// before its load handler runs.
struct Control {
    enum class Kind {
        Label,    // text on the screen; a label with a tab stop is a focusable swatch
        Button,   // a push button painted in its own colour
        TextBox,  // a single-line text box of unlimited length
        List,     // a single-choice list of a model the screen gives it, over the screen's data
        Shape,    // a rectangle's 1-pixel border
        Custom,   // a control of the screen's own class, made by the screen's factory
    };
    // A font of the screen's Gothic in points at 96 dpi; 0 points: the screen's own font.
    struct Font {
        double points = 0;
        bool bold = false;
    };

    QString name;  // the object name tests and handlers find it by
    Kind kind = Kind::Label;
    QRect rect;
    QString caption;
    Font font;
    QColor back;       // painted background; invalid: the style's
    int tab = -1;      // tab order, ascending; -1: no tab stop of the table's
    bool fit = false;  // the caption's font shrinks until the caption fits the box
    // A label: the control it names, for a screen reader (a list or a text box
    // beside or above it). Its caption is what the control is called.
    QString buddy;
    // What a screen reader calls a control that no label beside it names.
    QString spoken;
    // The screen's member the control fills, when its handlers use it.
    Member into;
};
using Layout = std::vector<Control>;

// A screen: one top-level window with a fixed 792 × 573 client area whose controls
// sit at fixed pixel positions, built from the screen's layout table, on the shell
// it is handed. Screens are created and destroyed only by Screens.
class Form : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 792;
    static constexpr int kClientHeight = 573;

    Form(Shell& shell, const QString& objectName, const QString& caption);

    // How a screen's load ended. A screen that cannot open (its catalogue missing or
    // unreadable) has told the user why: its loader unloads it and shows the cover.
    enum class Load { Done, Refused };
    // The screen's load handler, run by Screens when the screen is loaded.
    virtual Load Form_Load() { return Load::Done; }

    // Shrinks the font a pixel size at a time, starting again from the given one,
    // until the control's caption fits inside it (inside a button's border).
    static void fitCaption(QWidget* control, const QFont& font);

    // A message box of this screen: over it while it is visible, over no window
    // while it is not (its load refusing to open it). The button pressed.
    Desktop::Answer box(const QString& text, Desktop::BoxStyle style = {}, const QString& title = QString());
    Shell& shell() const { return shell_; }

  protected:
    using CustomFactory = std::function<QWidget*(const Control&)>;

    // Creates the table's controls in its order (a later control stands over an
    // earlier one) and fills the members the rows name, then chains the tab stops in
    // ascending order and ties each label to the control it names. Controls of kind
    // Custom come from the factory, parented to the screen, and are set up like the
    // others of their Qt class. Every push button answers Enter as well as Space when
    // it has the focus, as buttons do in every Windows program. A row whose member
    // holds another kind, or a label naming a control the table does not hold, ends
    // the program, naming the screen and the control.
    void build(const Layout& layout, const CustomFactory& makeCustom = {});

    QFont fontOf(Control::Font font) const;

    // Connects a button's click to a handler of the screen, guarded by
    // Shell::runHandler, which names it by the button.
    template <class Screen>
    void onClick(QAbstractButton* button, void (Screen::*handler)());
    void onClick(QAbstractButton* button, std::function<void()> handler);

    // Runs a handler of the screen guarded by Shell::runHandler, which names it by
    // the control (an array's member by the array: "cmdSample_1" is "cmdSample")
    // and the event: "cmdSample_Click", "Timer1_Timer".
    void runGuarded(const QString& control, const char* event, const std::function<void()>& handler);

    // The window was closed from its frame. The window stays; the screen decides.
    virtual void frameClosed() = 0;

    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* make(const Control& row, const CustomFactory& makeCustom);
    // What a box of this screen stands over: the screen while it is visible, no
    // window while it is not (its load refusing to open it).
    QWidget* boxParent();

    Shell& shell_;
    // The label names the control for a screen reader.
    static void nameFor(QLabel* label, QWidget* named);
    QWidget* controlNamed(const QString& name) const;
};

template <class Screen>
void Form::onClick(QAbstractButton* button, void (Screen::*handler)()) {
    auto* screen = static_cast<Screen*>(this);
    onClick(button, [screen, handler] { (screen->*handler)(); });
}
