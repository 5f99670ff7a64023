// Desktop::announce on a real window: what a screen reader is told (a control of
// role Notification shown, named with the text, each time) and what stays as it
// was (the focus, the tab stops, every pixel of the window).
#include "app/desktop/Announce.h"
#include "tests/support/GuiTest.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Shown {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool focusable = false;
};

// Every control of the window shown while it watches, as a screen reader reads
// it then (Qt sends a screen reader ObjectShow as it sends the control its show
// event).
class ShowWatcher : public QObject {
  public:
    QList<Shown> shown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(watched)) {
                shown << Shown{control->role(), control->text(QAccessible::Name),
                               control->state().focusable != 0};
            }
        }
        return false;
    }
};

QImage shoot(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

}  // namespace

class tst_Announce : public QObject {
    Q_OBJECT
  private slots:
    void toldAndNothingElse_data();
    void toldAndNothingElse();
};

void tst_Announce::toldAndNothingElse_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one") << QStringList{"Sage1102 in slot 2"};
    // A second Ctrl+2 on the same base says so again.
    QTest::newRow("the same twice") << QStringList{"Sage1102 in slot 2", "Sage1102 in slot 2"};
    QTest::newRow("two") << QStringList{"Sage1102 in slot 2", "緑茶若葉1003 in slot 6"};
}

void tst_Announce::toldAndNothingElse() {
    QFETCH(QStringList, texts);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("Sage1102"), QStringLiteral("緑茶若葉1003")});
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Clear"), &window));
    window.resize(240, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, GuiTest::kWindowSystemMilliseconds));
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    const QStringList stops = GuiTest::tabStops(&window, list);
    const QImage before = shoot(&window);

    ShowWatcher watcher;
    qApp->installEventFilter(&watcher);
    for (const QString& text : texts) {
        Desktop::announce(&window, text);
    }
    qApp->removeEventFilter(&watcher);
    const QList<Shown>& shown = watcher.shown;

    QCOMPARE(shown.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(shown.at(i).role, QAccessible::Notification);
        QCOMPARE(shown.at(i).name, texts.at(i));
        QVERIFY(!shown.at(i).focusable);
    }
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(GuiTest::tabStops(&window, list), stops);
    QCOMPARE(shoot(&window), before);
}

QTEST_MAIN(tst_Announce)
#include "tst_announce.moc"
