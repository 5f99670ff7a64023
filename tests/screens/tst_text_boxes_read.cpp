// What a screen reader reads of the text boxes, through Qt's accessibility
// interface on a real window, as AT-SPI hands it to Orca. On a focused text box
// Orca speaks the line at the caret, piece by piece along the runs of text
// attributes it is told cover the line: a run that stops short of the line's end
// (Qt 6.4's own line edit tells an empty run at every offset) loses the end of the
// code or name the perfumer hears.
#include "app/Form.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// How the caret comes to the box, and where it is left.
enum class Reach {
    Opening,  // the box holds the focus when its screen opens
    Tab,      // Tab from the box before it: the whole text selected, the caret at its end
    TabHome,  // the same, then Home: the caret before the first character
};

struct Box {
    Screen screen = Screen::BaseAdd;
    QString name;
    Reach reach = Reach::Opening;
    QString typed;  // typed at the end of the box once it has the focus
    QString heard;
};

// The line at the caret, as Orca asks for it: at the end of the text it asks about
// the last character.
QString lineAtCaret(QAccessibleTextInterface* text, int* start, int* end) {
    const int caret = std::max(0, std::min(text->cursorPosition(), text->characterCount() - 1));
    return text->textAtOffset(caret, QAccessible::LineBoundary, start, end);
}

// What the attribute runs over [start, end) cover of it, walked as a reader walks
// them: from each offset to the end of the run told for it (at least one further).
QString coveredByRuns(QAccessibleTextInterface* text, int start, int end) {
    QString covered;
    for (int offset = start; offset < end;) {
        int runStart = -1;
        int runEnd = -1;
        text->attributes(offset, &runStart, &runEnd);
        const int from = std::max(runStart, offset);
        const int to = std::min(runEnd, end);
        if (to > from) {
            covered += text->text(from, to);
        }
        offset = std::max(runEnd, offset + 1);
    }
    return covered;
}

}  // namespace

Q_DECLARE_METATYPE(Box)

class tst_TextBoxesRead : public GuiFixture {
    Q_OBJECT
  private slots:
    void heardWhole_data();
    void heardWhole();
};

void tst_TextBoxesRead::heardWhole_data() {
    QTest::addColumn<Box>("box");
    // The register screen opens on the first record: 緑茶若葉1003, its elements
    // 煎茶, テアニン, リナロール, A, Sage1102.
    QTest::newRow("register code box as the screen opens")
        << Box{Screen::BaseAdd, "txtBaseData_0", Reach::Opening, {}, "緑茶若葉1003"};
    QTest::newRow("register element 1, two characters")
        << Box{Screen::BaseAdd, "txtBaseData_1", Reach::Tab, {}, "煎茶"};
    QTest::newRow("register element 2, caret at the start")
        << Box{Screen::BaseAdd, "txtBaseData_2", Reach::TabHome, {}, "テアニン"};
    QTest::newRow("register element 3")
        << Box{Screen::BaseAdd, "txtBaseData_3", Reach::Tab, {}, "リナロール"};
    QTest::newRow("register element 4, one character")
        << Box{Screen::BaseAdd, "txtBaseData_4", Reach::Tab, {}, "A"};
    QTest::newRow("register element 5") << Box{Screen::BaseAdd, "txtBaseData_5", Reach::Tab, {}, "Sage1102"};
    QTest::newRow("register code box typed at its end")
        << Box{Screen::BaseAdd, "txtBaseData_0", Reach::Opening, "X", "緑茶若葉1003X"};
    QTest::newRow("recipe name typed")
        << Box{Screen::Recipe, "txtReceName", Reach::Opening, "夏の庭2", "夏の庭2"};
}

void tst_TextBoxesRead::heardWhole() {
    QFETCH(Box, box);
    program().writeBase(TestProgram::sjisLines(
        {TestProgram::baseLine(
             QStringLiteral("緑茶若葉1003"),
             {QStringLiteral("煎茶"), QStringLiteral("テアニン"), QStringLiteral("リナロール"),
              QStringLiteral("A"), QStringLiteral("Sage1102")}),
         TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラール")})}));
    // A base in the blend, as the picking screen hands the recipe screen only such a blend.
    Module1::placeBase(objects().blend, 1, QStringLiteral("Cite0903"), {QStringLiteral("シトラール")});
    screens().show(box.screen);
    GuiTest::settle();
    Form* window = screens().form(box.screen);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window, GuiTest::kWindowSystemMilliseconds));

    auto* edit = GuiTest::find<QLineEdit>(window, box.name);
    if (box.reach != Reach::Opening) {
        // Tab from the box before it in the tab order.
        QWidget* before = edit->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), edit);
    if (box.reach == Reach::TabHome) {
        QTest::keyClick(edit, Qt::Key_Home);
    }
    if (!box.typed.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_End);
        // As an input method hands over what was composed.
        QInputMethodEvent commit;
        commit.setCommitString(box.typed);
        QApplication::sendEvent(edit, &commit);
    }

    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(spoken);
    QAccessibleTextInterface* text = spoken->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), box.heard.size());
    QCOMPARE(text->text(0, text->characterCount()), box.heard);
    int start = -1;
    int end = -1;
    QCOMPARE(lineAtCaret(text, &start, &end), box.heard);
    QCOMPARE(coveredByRuns(text, start, end), box.heard);

    // Flat review places each character where the box draws it: the rectangle of a
    // character starts where the cursor is drawn when it stands before it. All are
    // read with the caret where it was left, then the cursor is moved to each.
    QList<QRect> characters;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        characters << text->characterRect(offset);
    }
    const QRect boxOnScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    for (int offset = 0; offset < characters.size(); ++offset) {
        const QRect character = characters.at(offset);
        edit->setCursorPosition(offset);
        const int cursorX =
            edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()).x();
        const QString where = QStringLiteral("character %1 at %2,%3 %4x%5, the cursor before it at x %6")
                                  .arg(offset)
                                  .arg(character.x())
                                  .arg(character.y())
                                  .arg(character.width())
                                  .arg(character.height())
                                  .arg(cursorX);
        QVERIFY2(!character.isEmpty(), qPrintable(where));
        QVERIFY2(std::abs(character.left() - cursorX) <= 1, qPrintable(where));
        QVERIFY2(character.top() >= boxOnScreen.top() && character.bottom() <= boxOnScreen.bottom(),
                 qPrintable(where));
    }
}

QTEST_MAIN(tst_TextBoxesRead)
#include "tst_text_boxes_read.moc"
