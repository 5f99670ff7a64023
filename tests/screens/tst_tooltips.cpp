// What the pointer resting on a control shows, in real windows: a base's whole code
// and its elements (base list, register list, filled slot, recipe column header), a
// saved sample's whole name and codes; and nothing on an empty slot or column, a
// button, a text box or a swatch.
#include "app/Form.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScreenStep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// A code the lists cut off at their edge, and a record with empty elements among its own.
const QString kLong = QStringLiteral("抹茶粉末1003");
const QStringList kLongElements{QStringLiteral("抹茶"), QString(), QStringLiteral("グリーンノート"),
                                QString(), QStringLiteral("ムスク")};
const QString kLongTip = QStringLiteral("抹茶粉末1003\n抹茶\nグリーンノート\nムスク");

// Where the tip is asked for: an entry of a list (by its text), or a control.
struct Resting {
    Screen screen = Screen::Cover;
    QString control;
    QString entry;  // a list's entry the pointer rests on; empty: the control itself
    QString tip;    // empty: none shows
};

// What shows when the pointer rests at the point of the widget, as the desktop asks it.
QString tipAt(QWidget* widget, const QPoint& at) {
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

}  // namespace

Q_DECLARE_METATYPE(Resting)

class tst_ToolTips : public GuiFixture {
    Q_OBJECT
  private slots:
    void resting_data();
    void resting();
};

void tst_ToolTips::resting_data() {
    QTest::addColumn<Resting>("row");
    const QString none;
    const QList<std::pair<const char*, Resting>> rows = {
        {"picking: a base of the list", {Screen::Choice, "lstIchilan", kLong, kLongTip}},
        {"picking: a base without elements", {Screen::Choice, "lstIchilan", "Rose1201", "Rose1201"}},
        {"picking: a filled slot", {Screen::Choice, "lblChoice2", {}, kLongTip}},
        {"picking: an empty slot", {Screen::Choice, "lblChoice1", {}, none}},
        {"picking: a saved sample",
         {Screen::Choice, "SampleList", "春の試作 ローズとシトラスの長い名前",
          "春の試作 ローズとシトラスの長い名前\nRose1201\n—\n抹茶粉末1003\n—\n—\n—"}},
        {"picking: a button", {Screen::Choice, "cmdSample_0", {}, none}},
        {"register: a base of the list", {Screen::BaseAdd, "lstIchilan", "1  抹茶粉末1003", kLongTip}},
        {"register: a text box", {Screen::BaseAdd, "txtBaseData_0", {}, none}},
        {"register: a swatch", {Screen::BaseAdd, "Picture2_9", {}, none}},
        {"recipe: a filled column", {Screen::Recipe, "lblBaseHyoji_1", {}, kLongTip}},
        {"recipe: an empty column", {Screen::Recipe, "lblBaseHyoji_0", {}, none}},
        {"recipe: a text box", {Screen::Recipe, "txtReceName", {}, none}},
        {"cover: a button", {Screen::Cover, "cmdStart", {}, none}},
    };
    for (const auto& [name, row] : rows) {
        QTest::newRow(name) << row;
    }
}

void tst_ToolTips::resting() {
    QFETCH(Resting, row);
    program().writeBase(TestProgram::sjisLines(
        {TestProgram::baseLine(kLong, kLongElements), TestProgram::baseLine(QStringLiteral("Rose1201"))}));
    program().writeSamples(TestProgram::sjisLines({TestProgram::sampleLine(
        QStringLiteral("春の試作 ローズとシトラスの長い名前"), {"Rose1201", "", kLong})}));
    // The blend holds the long base in slot 2, as placed from the list.
    Module1::placeBase(objects().blend, 2, kLong, kLongElements);
    screens().show(row.screen);
    QVERIFY(QTest::qWaitForWindowExposed(screens().form(row.screen), GuiTest::kWindowSystemMilliseconds));
    if (row.screen == Screen::Choice && row.control == u"SampleList") {
        click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
    }

    auto* control = GuiTest::find<QWidget>(screens().form(row.screen), row.control);
    QString tip;
    if (row.entry.isEmpty()) {
        tip = tipAt(control, control->rect().center());
    } else {
        auto* list = qobject_cast<QAbstractItemView*>(control);
        QVERIFY(list);
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, row.entry, 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        tip = tipAt(list->viewport(), list->visualRect(found.first()).center());
    }
    QCOMPARE(tip, row.tip);
}

QTEST_MAIN(tst_ToolTips)
#include "tst_tooltips.moc"
