// Takes the README's screenshots: drives the real screens the way a perfumer
// would (mouse clicks on the controls) on the example catalogue and saves each
// window as the X server shows it. Run by scripts/screenshots.sh under Xvfb.
#include "app/Form.h"
#include "app/Shell.h"
#include "app/desktop/Desktop.h"
#include "data/Module1.h"
#include "data/blend/RandomDraws.h"
#include "screens/Screens.h"
#include "screens/choice/frmChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void wait(int ms) {
    QTest::qWait(ms);
}

template <typename T>
T* child(QWidget* window, const char* name) {
    auto* widget = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!widget) {
        std::fprintf(stderr, "screenshots: no control %s\n", name);
        std::exit(1);
    }
    return widget;
}

void press(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
    wait(300);
}

void pickRow(QWidget* window, const char* list, int row) {
    auto* widget = child<QAbstractItemView>(window, list);
    const QModelIndex entry = widget->model()->index(row, 0);
    if (!entry.isValid()) {
        std::fprintf(stderr, "screenshots: %s has no row %d\n", list, row);
        std::exit(1);
    }
    widget->scrollTo(entry);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualRect(entry).center());
    wait(50);
}

void save(QWidget* window, const QString& file) {
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "screenshots: %s was never shown\n", qPrintable(window->objectName()));
        std::exit(1);
    }
    wait(400);
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    if (!shot.save(file)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots <program folder with VBdata> <output folder>\n");
        return 2;
    }
    // On a scaled screen (QT_SCALE_FACTOR=2) the pictures take the device pixels
    // and are named for the scale: cover@2x.png beside cover.png.
    const qreal scale = app.devicePixelRatio();
    const QString suffix = scale == 1.0 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QString out = QString::fromLocal8Bit(argv[2]) + u'/';
    Desktop::install(app);
    Module1::Objects objects(QString::fromLocal8Bit(argv[1]));
    Shell shell;
    Screens screens(objects, shell);
    screens.start();
    save(screens.form(Screen::Cover), out + "cover" + suffix + ".png");

    press(screens.form(Screen::Cover), "cmdStart");
    QWidget* choice = screens.form(Screen::Choice);
    // One base of each kind of colour in the six slots, as a first blend might be.
    const int rows[] = {2, 7, 12, 17, 22, 27};
    for (int slot = 1; slot <= 6; ++slot) {
        pickRow(choice, "lstIchilan", rows[slot - 1]);
        const QByteArray label = "lblChoice" + QByteArray::number(slot);
        QTest::mouseClick(child<QLabel>(choice, label.constData()), Qt::LeftButton);
        wait(50);
    }
    // The mosaic as the program's first tick draws it: how many ticks run before the
    // picture is taken depends on the machine, and every tick draws anew.
    child<QTimer>(choice, "Timer1")->stop();
    objects.random = Module1::RandomGenerator();
    screens.choice()->Timer1_Timer();
    save(choice, out + "picking" + suffix + ".png");

    press(choice, "cmdtoRecepi");
    QWidget* recipe = screens.form(Screen::Recipe);
    QTest::keyClicks(child<QLineEdit>(recipe, "txtReceName"), QStringLiteral("Spring Trial 1"));
    save(recipe, out + "recipe" + suffix + ".png");

    press(recipe, "cmdtoChoice");
    press(screens.form(Screen::Choice), "cmdModori");
    press(screens.form(Screen::Cover), "cmdToroku");
    QWidget* baseAdd = screens.form(Screen::BaseAdd);
    pickRow(baseAdd, "lstIchilan", 3);
    save(baseAdd, out + "register" + suffix + ".png");

    return 0;
}
