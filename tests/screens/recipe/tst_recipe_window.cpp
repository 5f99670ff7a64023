// The recipe grid in a real window on an X server: the element names stay
// readable on their slot's colour, on black as on yellow, in what the window shows.
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "screens/recipe/frmRecipe.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QImage>
#include <QLabel>
#include <QTest>

class tst_RecipeWindow : public GuiFixture {
    Q_OBJECT
  private slots:
    void namesReadOnTheirColour_data();
    void namesReadOnTheirColour();
};

void tst_RecipeWindow::namesReadOnTheirColour_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QColor>("cell");
    QTest::newRow("black (00)") << "Coff0001" << QColor(0, 0, 0);
    QTest::newRow("navy (01)") << "Nuit0101" << QColor(0, 0, 128);
    QTest::newRow("teal (03)") << "TeaG0301" << QColor(0, 128, 128);
    QTest::newRow("yellow (14)") << "Yuzu1402" << QColor(255, 255, 0);
}

void tst_RecipeWindow::namesReadOnTheirColour() {
    QFETCH(QString, code);
    QFETCH(QColor, cell);
    objects().blend.clear();
    objects().blend.slot(1).code = code;
    objects().blend.slot(1).colour = code.mid(4, 2).toInt();
    objects().blend.slot(1).elements[0] =
        QStringLiteral("WWWWWWWW");  // broad letters: many pixels of the text's colour
    screens().show(Screen::Recipe);
    frmRecipe* recipe = screens().recipe();
    const QImage shot = GuiTest::shownOnScreen(recipe);
    QVERIFY2(!shot.isNull(), "the recipe screen was never shown");

    const QRect box = GuiTest::find<QLabel>(recipe, QStringLiteral("lblSeibun1_0"))->geometry();
    QCOMPARE(shot.pixelColor(box.right() - 2, box.bottom() - 2), cell);  // the cell's own colour
    // The pixel of the text that stands out most from the cell: the glyphs' cores are
    // drawn in the text's colour, the edges blend into the cell.
    double best = 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            best = std::max(best, GuiTest::contrast(shot.pixelColor(x, y), cell));
        }
    }
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("the name reads at %1:1 at best").arg(best, 0, 'f', 2)));
}

QTEST_MAIN(tst_RecipeWindow)
#include "tst_recipe_window.moc"
