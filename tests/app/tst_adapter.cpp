// The real Qt message box behind Shell::messageBox: buttons, icon, default button,
// title and the number each answer gives; the guard around event handlers; the
// wait cursor while the file layer waits for another program.
#include "app/desktop/Fonts.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/Images.h"
#include "app/desktop/MessageBox.h"
#include "data/storage/Disk.h"
#include "data/storage/FileSystem.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

// Exercises the desktop layer through real Qt objects: message box, handler guard, busy cursor,
// font fallback and scaled pictures. The table-driven tests come in pairs: the slot ending in
// _data declares typed columns and rows, and Qt Test runs its partner once per row, which fetches
// the values by column name. The two box tests call showRealBoxes() first and queue a zero timer
// before the blocking call, so that the timer's lambda runs inside the box's own event loop and
// can inspect and close it. The failing-handler test instead sets an answer beforehand and reads
// back the recorded box.
Q_DECLARE_METATYPE(Desktop::BoxStyle)
Q_DECLARE_METATYPE(Desktop::Answer)

class tst_Adapter : public GuiFixture {
    Q_OBJECT
  private slots:
    void messageBox_data();
    void messageBox();
    void boxOverItsScreen();
    void failingHandlerIsReportedAndEnds();
    void failedStepIsSkipped();
    void waitCursorWhileAFileIsHeld();
    void fontsFallBackToTheJapaneseGothic_data();
    void fontsFallBackToTheJapaneseGothic();
    void picturesForTheScale_data();
    void picturesForTheScale();
};

// Each row gives what the caller passes (style, title), what the box must then show, the button to
// press and the answer that press must return. The default button and the pressed one are separate
// columns, so a row can prove that the answer follows the click and not the default.
void tst_Adapter::messageBox_data() {
    QTest::addColumn<Desktop::BoxStyle>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("buttons");  // QMessageBox::StandardButton, in order
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("press");
    QTest::addColumn<Desktop::Answer>("result");
    QTest::addColumn<QString>("shownTitle");

    using Desktop::Answer;
    using Desktop::Buttons;
    using Desktop::Icon;
    // Held as int because a value streamed into a row must have its column's type; the icons are
    // cast for the same reason.
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
              no = QMessageBox::No;
    const Desktop::BoxStyle okCancel{Buttons::OkCancel};
    const Desktop::BoxStyle question{Buttons::OkCancel, Icon::Question};
    const Desktop::BoxStyle saveQuestion{Buttons::YesNoCancel, Icon::Question};
    // Second counts along the buttons: of Yes and No it makes No the default, while the row using
    // this style presses Yes.
    const Desktop::BoxStyle warning{Buttons::YesNo, Icon::Exclamation, Desktop::DefaultButton::Second};
    QTest::newRow("OK") << Desktop::BoxStyle{} << "" << QList<int>{ok} << int(QMessageBox::NoIcon) << ok << ok
                        << Answer::Ok << "Blend Composer";
    QTest::newRow("OK of OK and Cancel") << okCancel << "/p/VBdata" << QList<int>{ok, cancel}
                                         << int(QMessageBox::NoIcon) << ok << ok << Answer::Ok << "/p/VBdata";
    QTest::newRow("Cancel") << okCancel << "t" << QList<int>{ok, cancel} << int(QMessageBox::NoIcon) << ok
                            << cancel << Answer::Cancel << "t";
    // Only the icon is named, so the buttons keep their default, which is OK alone.
    QTest::newRow("critical") << Desktop::BoxStyle{.icon = Icon::Critical} << "" << QList<int>{ok}
                              << int(QMessageBox::Critical) << ok << ok << Answer::Ok << "Blend Composer";
    QTest::newRow("question, Cancel")
        << question << "ベースデータ保存" << QList<int>{ok, cancel} << int(QMessageBox::Question) << ok
        << cancel << Answer::Cancel << "ベースデータ保存";
    QTest::newRow("Yes of three") << saveQuestion << "ベースデータ保存" << QList<int>{yes, no, cancel}
                                  << int(QMessageBox::Question) << yes << yes << Answer::Yes
                                  << "ベースデータ保存";
    QTest::newRow("No of three") << saveQuestion << "t" << QList<int>{yes, no, cancel}
                                 << int(QMessageBox::Question) << yes << no << Answer::No << "t";
    // With three buttons, No and Cancel must stay distinct answers, so each has its own row.
    QTest::newRow("Cancel of three") << saveQuestion << "t" << QList<int>{yes, no, cancel}
                                     << int(QMessageBox::Question) << yes << cancel << Answer::Cancel << "t";
    // The answer that writes nothing is the one Enter gives.
    QTest::newRow("warning, No the default") << warning << "t" << QList<int>{yes, no}
                                             << int(QMessageBox::Warning) << no << yes << Answer::Yes << "t";
}

void tst_Adapter::messageBox() {
    QFETCH(Desktop::BoxStyle, style);
    QFETCH(QString, title);
    QFETCH(QList<int>, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(int, press);
    QFETCH(Desktop::Answer, result);
    QFETCH(QString, shownTitle);

    showRealBoxes();  // the box itself is what is tested
    // Set after the last check in the lambda. A failing QVERIFY or QCOMPARE there returns from the
    // lambda only, so the flag tells the test whether the inspection ran to its end.
    bool inspected = false;
    // Must be queued before messageBox(), which does not return until the box is answered.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), shownTitle);
        QCOMPARE(box->text(), QStringLiteral("本文\n二行目"));
        QCOMPARE(int(box->icon()), icon);
        QList<int> shown;
        for (QAbstractButton* button : box->buttons()) {
            shown << int(box->standardButton(button));
        }
        // Both lists are sorted because Qt arranges buttons by platform: what is compared is which
        // buttons there are, not their order.
        std::sort(shown.begin(), shown.end());
        QList<int> expected = buttons;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
        inspected = true;
        // Ends the box's event loop, which lets the messageBox() call below return its answer.
        box->button(QMessageBox::StandardButton(press))->click();
    });
    QCOMPARE(shell().messageBox(nullptr, QStringLiteral("本文\n二行目"), style, title), result);
    QVERIFY(inspected);
}

// A box has the screen under it as its parent (modal over it, the focus back to
// it), yet stands where a box without a parent stands: in the middle of the screen.
void tst_Adapter::boxOverItsScreen() {
    showRealBoxes();
    QWidget window;
    window.setFixedSize(792, 573);
    // The window's own middle is then near (436, 316), from 40 + 792 / 2 and 30 + 573 / 2. A box
    // centred on the window would stand there instead of where the parentless one does.
    window.move(40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, GuiTest::kWindowSystemMilliseconds));
    // Where each box stood, and what it stood over.
    const auto shown = [this](QWidget* parent) {
        // Captured by reference, which works because messageBox() blocks until the timer has
        // filled it and closed the box.
        std::pair<QRect, QWidget*> seen;
        QTimer::singleShot(0, this, [&seen] {
            QWidget* box = QApplication::activeModalWidget();
            if (box) {
                seen = {box->geometry(), box->parentWidget()};
                box->close();
            }
        });
        // The same text and style for both calls give boxes of one size, so their whole geometry
        // can be compared.
        shell().messageBox(parent, QStringLiteral("本文"));
        return seen;
    };
    const auto [alone, noParent] = shown(nullptr);
    const auto [over, parent] = shown(&window);
    // If no box was found, the rectangle stays invalid; without this check two such rectangles
    // would compare equal.
    QVERIFY(alone.isValid());
    QCOMPARE(noParent, nullptr);
    QCOMPARE(parent, &window);
    QCOMPARE(over, alone);
}

// An exception leaving a handler makes runHandler() return false, show one critical box holding
// the handler's name and the exception's text, and ask once for the program to end.
void tst_Adapter::failingHandlerIsReportedAndEnds() {
    boxes().answer(Desktop::Answer::Ok);
    const bool ran =
        shell().runHandler(nullptr, "cmdBroken_Click", [] { throw std::runtime_error("disk on fire"); });
    QVERIFY(!ran);
    QCOMPARE(boxes().count(), 1);
    QCOMPARE(boxes().last().style, (Desktop::BoxStyle{.icon = Desktop::Icon::Critical}));
    QCOMPARE(boxes().last().title, QStringLiteral("Blend Composer"));
    QVERIFY(boxes().last().text.contains(u"cmdBroken_Click"));
    QVERIFY(boxes().last().text.contains(u"disk on fire"));
    QCOMPARE(ending().count(), 1);
}

// tryStep() turns an exception into false, and the next step still runs, exactly once.
void tst_Adapter::failedStepIsSkipped() {
    int after = 0;
    QVERIFY(!Desktop::tryStep([] { throw std::runtime_error("x"); }));
    QVERIFY(Desktop::tryStep([&after] { ++after; }));
    QCOMPARE(after, 1);
}

// The file layer's busy sign as start-up hands it the desktop's (tst_startup).
void tst_Adapter::waitCursorWhileAFileIsHeld() {
    CHECKED(GuiTest::verifyWaitCursor(Desktop::showBusy));
}

void tst_Adapter::fontsFallBackToTheJapaneseGothic_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("screens") << QString::fromUtf8(Desktop::kScreenFontFamily);
    QTest::newRow("printout") << QString::fromUtf8(Desktop::kPrintFontFamily);
}

// QFontInfo gives the font actually matched, where QFont would only repeat the family asked for.
void tst_Adapter::fontsFallBackToTheJapaneseGothic() {
    QFETCH(QString, family);
    QFont font(family);
    font.setPixelSize(16);
    // The test command installs IPA P Gothic, the metric-compatible stand-in.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
    // 12 comes out as 16 pixels, as 12 points do at 96 dpi: 12 × 96 / 72.
    QCOMPARE(QFontInfo(Desktop::gothic(12, true)).pixelSize(), 16);
    QVERIFY(QFontInfo(Desktop::gothic(12, true)).bold());
}

void tst_Adapter::picturesForTheScale_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");

    // The picture keeps its logical size (pixels / ratio) at every scale, in as many
    // pixels as the scale gives it.
    const QString cover = QStringLiteral(":/assets/cover.raw");
    QTest::newRow("cover, 100 %") << cover << 1.0 << QSize(632, 408);
    // 632 × 1.25 = 790 and 408 × 1.25 = 510.
    QTest::newRow("cover, 125 %") << cover << 1.25 << QSize(790, 510);
    QTest::newRow("cover, 150 %") << cover << 1.5 << QSize(948, 612);
    QTest::newRow("cover, 175 %") << cover << 1.75 << QSize(1106, 714);
    QTest::newRow("cover, 200 %") << cover << 2.0 << QSize(1264, 816);
    QTest::newRow("cover, 300 %") << cover << 3.0 << QSize(1896, 1224);
    // 48 / 1.5 and 64 / 2 both give the icon's logical 32.
    QTest::newRow("icon, 150 %") << QStringLiteral(":/assets/icon.raw") << 1.5 << QSize(48, 48);
    QTest::newRow("icon, 200 %") << QStringLiteral(":/assets/icon.raw") << 2.0 << QSize(64, 64);
    // An unknown path must yield a null image, whose size is 0 × 0.
    QTest::newRow("no such picture") << QStringLiteral(":/assets/none.raw") << 2.0 << QSize(0, 0);
}

void tst_Adapter::picturesForTheScale() {
    QFETCH(QString, path);
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    const QImage image = Desktop::resourceImage(path, ratio);
    QCOMPARE(image.size(), pixels);
    // A null image reports a ratio of 1, so comparing it with the missing picture's 2.0 would
    // fail.
    if (!image.isNull()) {
        QCOMPARE(image.devicePixelRatio(), ratio);
    }
}

// Creates the QApplication that widgets and fonts need, then runs the slots. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Adapter)
#include "tst_adapter.moc"
