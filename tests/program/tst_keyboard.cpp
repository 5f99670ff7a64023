// The program with the keyboard alone, in real windows on an X server: every push
// button of every screen takes Enter (and Space) when it has the focus; its focus
// shows on its own colour; and a whole road, from the cover to a saved sample and
// a saved catalogue, taken with key presses only, the message boxes answered by
// their own default buttons.
#include "app/Form.h"
#include "app/desktop/Paint.h"
#include "screens/Screens.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QByteArray kCatalogue =
    TestProgram::sjisLines({TestProgram::baseLine(QStringLiteral("Rose1201"), {QStringLiteral("ローズ")}),
                            TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラール")}),
                            TestProgram::baseLine(QStringLiteral("Musk0701"), {QStringLiteral("ムスク")})});

// Every push button of the four screens, as the layouts name them.
const QList<std::pair<Screen, QStringList>> kButtons = {
    {Screen::Cover, {"cmdStart", "cmdToroku", "cmdExit"}},
    {Screen::Choice,
     {"cmdSample_0", "cmdSample_1", "CmdClear", "cmdtoRecepi", "cmdtoBaseAdd", "cmdModori", "cmdEnd"}},
    {Screen::BaseAdd, {"cmdRew", "cmdFF", "cmdAdd", "cmdModori", "cmdExit"}},
    {Screen::Recipe, {"cmdSave", "cmdtoChoice", "cmdPrint", "cmdEnd"}},
};

const char* nameOf(Screen screen) {
    switch (screen) {
        case Screen::Cover:
            return "cover";
        case Screen::Choice:
            return "picking";
        case Screen::BaseAdd:
            return "register";
        case Screen::Recipe:
            return "recipe";
    }
    return "";
}

// The key pressed on every message box that comes up, as a user answers it, once
// the box has the keyboard: Enter takes the box's own default button. The boxes'
// texts, in order. A box the window system never gives the keyboard is closed
// unanswered, its text marked so, so that the test fails instead of hanging.
class BoxKeys : public QObject {
  public:
    explicit BoxKeys(Qt::Key key) : key_(key) {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_) {
                return;
            }
            if (box != waiting_) {
                waiting_ = box;
                since_.start();
            }
            if (box->isActiveWindow()) {
                answered_ = box;
                texts_ << box->text();
                QTest::keyClick(box, key_);
            } else if (since_.hasExpired(GuiTest::kWindowSystemMilliseconds)) {
                answered_ = box;
                texts_ << QStringLiteral("(never given the keyboard) ") + box->text();
                box->reject();
            }
        });
        poll_.start();
    }
    const QStringList& texts() const { return texts_; }

  private:
    Qt::Key key_;
    QTimer poll_;
    QPointer<QMessageBox> answered_;
    QPointer<QMessageBox> waiting_;
    QElapsedTimer since_;
    QStringList texts_;
};

}  // namespace

class tst_Keyboard : public GuiFixture {
    Q_OBJECT
    // The screen loaded and shown in an active window.
    Form* open(Screen screen);
    // Whether the window has the keyboard, once the window system has given it.
    static bool active(QWidget* window) {
        return QTest::qWaitForWindowActive(window, GuiTest::kWindowSystemMilliseconds);
    }
    // The key pressed where the focus is, as the keyboard sends it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    QString focused() const;

  private slots:
    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void focusShowsOnEveryButton_data();
    void focusShowsOnEveryButton();
    void roadWithTheKeyboardAlone();
};

Form* tst_Keyboard::open(Screen screen) {
    objects().blend.slot(1).code = QStringLiteral("Rose1201");  // so that the recipe screen may open
    screens().show(screen);
    GuiTest::settle();
    Form* form = screens().form(screen);
    if (form) {
        form->activateWindow();
        if (!active(form)) {
            return nullptr;
        }
    }
    return form;
}

void tst_Keyboard::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    GuiTest::settle();
}

void tst_Keyboard::type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QString tst_Keyboard::focused() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void tst_Keyboard::enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    for (const auto& [screen, buttons] : kButtons) {
        for (const QString& button : buttons) {
            QTest::addRow("%s %s, Enter", nameOf(screen), qPrintable(button))
                << screen << button << Qt::Key_Return;
            QTest::addRow("%s %s, Space", nameOf(screen), qPrintable(button))
                << screen << button << Qt::Key_Space;
        }
    }
    QTest::newRow("keypad Enter") << Screen::Cover << QStringLiteral("cmdStart") << Qt::Key_Enter;
}

// What a button does is its click's (the screens' suites try each): here, that the
// key presses the focused button once, and no other.
void tst_Keyboard::enterAndSpacePressTheFocusedButton() {
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    program().writeBase(kCatalogue);
    Form* form = open(screen);
    QVERIFY(form);
    std::vector<std::unique_ptr<QSignalSpy>> others;
    QAbstractButton* pressed = nullptr;
    for (const auto& [each, names] : kButtons) {
        for (const QString& name : names) {
            if (each != screen) {
                continue;
            }
            auto* candidate = GuiTest::find<QAbstractButton>(form, name);
            // Only the key is tried here: what the button's handler does is left out.
            QObject::disconnect(candidate, &QAbstractButton::clicked, nullptr, nullptr);
            if (name == button) {
                pressed = candidate;
            } else {
                others.push_back(std::make_unique<QSignalSpy>(candidate, &QAbstractButton::clicked));
            }
        }
    }
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);
    press(key);
    QCOMPARE(clicks.count(), 1);
    for (const auto& other : others) {
        QCOMPARE(other->count(), 0);
    }
}

void tst_Keyboard::focusShowsOnEveryButton_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    for (const auto& [screen, buttons] : kButtons) {
        for (const QString& button : buttons) {
            QTest::addRow("%s %s", nameOf(screen), qPrintable(button)) << screen << button;
        }
    }
}

// The focus is drawn on the button's own colour so that it can be seen: pixels
// that change when the button takes the focus, in a colour that stands out from
// the button's face (WCAG 2's 3:1 for what is not text).
void tst_Keyboard::focusShowsOnEveryButton() {
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    program().writeBase(kCatalogue);
    Form* form = open(screen);
    QVERIFY(form);
    auto* target = GuiTest::find<QPushButton>(form, button);
    // Away from the button: a text box or list where the screen has one, else another button.
    QWidget* away = form->findChild<QLineEdit*>();
    if (!away) {
        away = form->findChild<QAbstractItemView*>(QStringLiteral("lstIchilan"));
    }
    if (!away) {
        away = GuiTest::find<QWidget>(
            form, button == u"cmdExit" ? QStringLiteral("cmdStart") : QStringLiteral("cmdExit"));
    }
    // The focus moves at once in the active window, and grab() paints the button itself.
    away->setFocus();
    QVERIFY(away->hasFocus());
    GuiTest::settle();
    const QImage without = target->grab().toImage();
    target->setFocus();
    QVERIFY(target->hasFocus());
    GuiTest::settle();
    const QImage with = target->grab().toImage();

    const QColor face = without.pixelColor(6, 6);
    int changed = 0;
    double best = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                best = std::max(best, GuiTest::contrast(with.pixelColor(x, y), face));
            }
        }
    }
    // At least a dotted line along the sides of the button.
    const int perimeter = 2 * (with.width() + with.height());
    QVERIFY2(changed >= perimeter / 4, qPrintable(QStringLiteral("%1 pixels change").arg(changed)));
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("the focus stands out at %1:1").arg(best, 0, 'f', 2)));
}

// From the cover to a saved sample and a saved catalogue, with key presses only,
// each sent to the control that has the focus as the keyboard sends it.
void tst_Keyboard::roadWithTheKeyboardAlone() {
    showRealBoxes();
    BoxKeys enter(Qt::Key_Return);
    program().writeBase(kCatalogue);
    screens().start();
    QVERIFY(active(screens().form(Screen::Cover)));

    // The cover: "Start" has the focus.
    QCOMPARE(focused(), QStringLiteral("cmdStart"));
    press(Qt::Key_Return);
    QVERIFY(screens().isVisible(Screen::Choice));
    QVERIFY(active(screens().form(Screen::Choice)));

    // The picking screen: the base list has the focus. A base chosen by its first
    // letter into slot 1, the first of the list into slot 3.
    QCOMPARE(focused(), QStringLiteral("lstIchilan"));
    type(QStringLiteral("R"));
    press(Qt::Key_1, Qt::ControlModifier);
    press(Qt::Key_Home);
    press(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(objects().blend.ChoiceCode(1), QStringLiteral("Rose1201"));
    QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Cite0903"));
    press(Qt::Key_Tab);  // "END"
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("cmdtoRecepi"));
    press(Qt::Key_Return);
    QVERIFY(screens().isVisible(Screen::Recipe));
    QVERIFY(active(screens().form(Screen::Recipe)));

    // The recipe screen: name, Enter to "Save", Enter, the question's OK by Enter.
    QCOMPARE(focused(), QStringLiteral("txtReceName"));
    type(QStringLiteral("Spring 1"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("cmdSave"));
    press(Qt::Key_Return);
    QCOMPARE(enter.texts(), QStringList{BoxTexts::kSaveSampleQuestion});
    QCOMPARE(program().readSamples(),
             TestProgram::sjisLines({TestProgram::sampleLine("Spring 1", {"Rose1201", "", "Cite0903"})}));
    // The box gone, the screen under it has the keyboard again once the window system
    // has given it back.
    QVERIFY(active(screens().form(Screen::Recipe)));
    QCOMPARE(focused(), QStringLiteral("cmdtoChoice"));
    press(Qt::Key_Return);
    QVERIFY(screens().isVisible(Screen::Choice));
    QVERIFY(active(screens().form(Screen::Choice)));
    QCOMPARE(objects().blend.ChoiceCode(3), QStringLiteral("Cite0903"));  // the blend came back

    // To the register screen, and on to its new-record position with ">>".
    for (int tab = 0; tab < 3; ++tab) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(focused(), QStringLiteral("cmdtoBaseAdd"));
    press(Qt::Key_Return);
    QVERIFY(screens().isVisible(Screen::BaseAdd));
    QVERIFY(active(screens().form(Screen::BaseAdd)));
    const auto* counter = GuiTest::find<QLabel>(screens().form(Screen::BaseAdd), QStringLiteral("lblRec"));
    for (int record = 1; record <= 3; ++record) {
        QCOMPARE(focused(), QStringLiteral("txtBaseData_0"));  // where ">>" leaves the focus
        for (int tab = 0; tab < 9; ++tab) {
            press(Qt::Key_Tab);
        }
        QCOMPARE(focused(), QStringLiteral("cmdFF"));
        press(Qt::Key_Return);
    }
    QCOMPARE(counter->text(), QStringLiteral("4/新規"));

    // A base typed in, "Data Setting", "Save and End" and its question's Yes by Enter.
    type(QStringLiteral("Lime1004"));
    press(Qt::Key_Tab);
    type(QStringLiteral("lime oil"));
    for (int tab = 0; tab < 5; ++tab) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(focused(), QStringLiteral("cmdAdd"));
    press(Qt::Key_Return);
    QCOMPARE(counter->text(), QStringLiteral("4/4"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("cmdExit"));
    press(Qt::Key_Return);
    QCOMPARE(enter.texts(), (QStringList{BoxTexts::kSaveSampleQuestion, BoxTexts::kSaveCatalogueQuestion}));
    QCOMPARE(program().readBase(),
             kCatalogue + TestProgram::sjisLines({TestProgram::baseLine(QStringLiteral("Lime1004"),
                                                                        {QStringLiteral("lime oil")})}));
    QCOMPARE(ending().count(), 1);
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
