// The picking screen in a real window on an X server: the colours it actually
// shows on the slot labels and the mosaic's tiles after the slots are filled.
#include "app/desktop/Paint.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "data/blend/RandomDraws.h"
#include "screens/Screens.h"
#include "screens/choice/Mosaic.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTimer>

class tst_ChoiceWindow : public GuiFixture {
    Q_OBJECT
    template <class T>
    T* child(const QString& name);

  private slots:
    void coloursOnScreen();
};

template <class T>
T* tst_ChoiceWindow::child(const QString& name) {
    return GuiTest::find<T>(screens().choice(), name);
}

void tst_ChoiceWindow::coloursOnScreen() {
    // Slot 1 on red, 2 on blue, 3 on yellow, 4 on a code that is missing after a
    // reload (black), 5 left empty, 6 on lime.
    program().writeBase(
        TestProgram::sjisLines({TestProgram::baseLine("Reds1201"), TestProgram::baseLine("Blue0902"),
                                TestProgram::baseLine("Yell1403"), TestProgram::baseLine("Lime1004")}));
    screens().start();
    GuiTest::click(screens().cover(), QStringLiteral("cmdStart"));
    GuiTest::settle();
    frmChoice* choice = screens().choice();
    QVERIFY(choice);
    QVERIFY(QTest::qWaitForWindowExposed(choice, GuiTest::kWindowSystemMilliseconds));
    child<QTimer>(QStringLiteral("Timer1"))->stop();

    auto* list = child<QListView>(QStringLiteral("lstIchilan"));
    const std::pair<const char*, int> placements[] = {
        {"Reds1201", 1}, {"Blue0902", 2}, {"Yell1403", 3}, {"Lime1004", 6}};
    for (const auto& [code, slot] : placements) {
        CHECKED(GuiTest::clickEntry(list, QLatin1String(code)));
        QTest::mouseClick(child<QLabel>(QStringLiteral("lblChoice%1").arg(slot)), Qt::LeftButton);
    }
    // Slot 4 holds a code the catalogue does not know (as after a reload): black.
    objects().blend.slot(4).code = QStringLiteral("Gone1205");
    choice->RefreshSlots();
    choice->Timer1_Timer();
    const QImage shot = GuiTest::shownOnScreen(choice);
    QCOMPARE(shot.size(), QSize(792, 573));

    const QColor face = Desktop::buttonFace();
    const QColor slotColours[] = {
        QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 255, 0), QColor(0, 0, 0), face, QColor(0, 255, 0)};
    for (int slot = 1; slot <= 6; ++slot) {
        const QRect box = child<QLabel>(QStringLiteral("lblChoice%1").arg(slot))->geometry();
        const QColor expected = slotColours[slot - 1];
        // The centre line left of the caption and the centre column above it; the
        // very centre where no caption covers it (the empty slot).
        QList<QPoint> points{QPoint(box.left() + 5, box.center().y()),
                             QPoint(box.center().x(), box.top() + 4)};
        if (slot == 5) {
            points << box.center();
        }
        for (const QPoint point : points) {
            QVERIFY2(shot.pixelColor(point) == expected,
                     qPrintable(QStringLiteral("slot %1 at (%2, %3): %4, expected %5")
                                    .arg(slot)
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(shot.pixelColor(point).name(), expected.name())));
        }
    }
    // The window itself in the button-face colour, between the controls.
    QCOMPARE(shot.pixelColor(10, 10), face);

    // Every tile's centre shows the colour its slot band gives, in the counts 12, 8, 4, 3, 2, 1.
    QMap<QString, int> counts;
    const auto* mosaic = child<Mosaic>(QStringLiteral("lblColorTile"));
    for (int k = 0; k < Module1::kTileCount; ++k) {
        const QColor seen = shot.pixelColor(Mosaic::tileRect(k).translated(mosaic->pos()).center());
        QCOMPARE(seen, mosaic->tileColour(k));
        ++counts[seen.name()];
    }
    QCOMPARE(counts.value(QStringLiteral("#ff0000")), 12);
    QCOMPARE(counts.value(QStringLiteral("#0000ff")), 8);
    QCOMPARE(counts.value(QStringLiteral("#ffff00")), 4);
    QCOMPARE(counts.value(QStringLiteral("#000000")), 3);
    QCOMPARE(counts.value(face.name()), 2);
    QCOMPARE(counts.value(QStringLiteral("#00ff00")), 1);

    // The frame around the mosaic is drawn; the gap between tiles is the window's colour.
    QVERIFY(shot.pixelColor(168, 300) != face);
    QCOMPARE(shot.pixelColor(192 + 65 + 3, 200), face);
    QVERIFY(QTest::qWaitForWindowActive(choice, GuiTest::kWindowSystemMilliseconds));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(boxes().count(), 0);
}

QTEST_MAIN(tst_ChoiceWindow)
#include "tst_choice_window.moc"
