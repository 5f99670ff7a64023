#pragma once

#include "Ui.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

class QLabel;
class QPushButton;

// A screen: one top-level window with a fixed 792 × 573 client area whose controls
// sit at fixed pixel positions. Screens are created and destroyed only by Screens.
class Form : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 792;
    static constexpr int kClientHeight = 573;

    Form(const QString& objectName, const QString& caption);

    // The screen's load handler, run by Screens when the screen is loaded.
    virtual void Form_Load() {}

  protected:
    // Adds a push button painted in its own colour.
    QPushButton* addButton(const QString& name, const QString& caption, QRect geometry, QColor colour,
                           const QFont& font);
    QLabel* addLabel(const QString& name, const QString& caption, QRect geometry, const QFont& font);

    // Connects a button's click to a handler of the screen, guarded by Ui::runHandler.
    template <class Screen>
    void onClick(QPushButton* button, const char* name, void (Screen::*handler)());
    void connectClick(QPushButton* button, const char* name, std::function<void()> handler);

    // The window was closed from its frame. The window stays; the screen decides.
    virtual void frameClosed() = 0;

    void closeEvent(QCloseEvent* event) override;
};

template <class Screen>
void Form::onClick(QPushButton* button, const char* name, void (Screen::*handler)()) {
    auto* screen = static_cast<Screen*>(this);
    connectClick(button, name, [screen, handler] { (screen->*handler)(); });
}
