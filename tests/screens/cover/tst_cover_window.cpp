// The cover in a real window on an X server: its client size, and the colours the
// screen actually shows for the background, the picture and the three buttons.
#include "screens/Screens.h"
#include "screens/cover/frmCover.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class tst_CoverWindow : public GuiFixture {
    Q_OBJECT
  private slots:
    void shownAsLaidOut();
};

void tst_CoverWindow::shownAsLaidOut() {
    screens().start();
    frmCover* cover = screens().cover();
    const QImage shot = GuiTest::shownOnScreen(cover);
    QVERIFY2(!shot.isNull(), "the cover was never shown");

    QCOMPARE(cover->windowTitle(), QStringLiteral("Cover Page"));
    QCOMPARE(cover->size(), QSize(792, 573));
    QVERIFY(!cover->windowIcon().isNull());
    QCOMPARE(shot.size(), QSize(792, 573));

    auto near = [](QColor actual, QColor expected) {
        return qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2 &&
               qAbs(actual.blue() - expected.blue()) <= 2;
    };
    // Background: any point outside the picture and the buttons.
    QCOMPARE(shot.pixelColor(20, 20), QColor(128, 128, 255));
    QCOMPARE(shot.pixelColor(396, 540), QColor(128, 128, 255));

    // The picture fills 632 × 408 at (80, 56) exactly: its corners and centre show
    // the corners and centre of the drawing.
    const QImage picture =
        QImage(QStringLiteral(BLEND_ASSETS "/cover.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(712, 480));
    auto* image1 = cover->findChild<QLabel*>("Image1");
    QVERIFY(image1);
    QCOMPARE(image1->geometry(), QRect(80, 56, 632, 408));
    const QColor centre = shot.pixelColor(80 + 316, 56 + 204);
    const QColor expectedCentre = picture.pixelColor(356, 240);
    QVERIFY2(near(centre, expectedCentre), qPrintable(centre.name() + " vs " + expectedCentre.name()));
    QVERIFY(near(shot.pixelColor(81, 57), picture.pixelColor(1, 1)));
    QVERIFY(near(shot.pixelColor(710, 462), picture.pixelColor(710, 478)));

    // Each button's face, at its horizontal centre above the caption, in its own colour.
    const std::pair<const char*, QColor> buttons[] = {{"cmdToroku", QColor(255, 255, 128)},
                                                      {"cmdStart", QColor(128, 255, 128)},
                                                      {"cmdExit", QColor(255, 192, 128)}};
    for (const auto& [name, colour] : buttons) {
        auto* button = cover->findChild<QPushButton*>(name);
        QVERIFY(button);
        const QPoint face(button->geometry().center().x(), button->geometry().top() + 5);
        QVERIFY2(shot.pixelColor(face) == colour,
                 qPrintable(QString("%1: %2").arg(name, shot.pixelColor(face).name())));
    }
    // The keyboard is the window system's to give, when it gets round to it; where it
    // goes inside the window is the screen's.
    QVERIFY(QTest::qWaitForWindowActive(cover, GuiTest::kWindowSystemMilliseconds));
    QCOMPARE(QApplication::focusWidget(), cover->findChild<QPushButton*>("cmdStart"));
}

QTEST_MAIN(tst_CoverWindow)
#include "tst_cover_window.moc"
