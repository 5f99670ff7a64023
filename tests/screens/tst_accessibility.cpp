// What a screen reader is told of each control that matters, read through Qt's
// accessibility interface as AT-SPI and UI Automation read it, on a real window:
// its name and its description.
#include "app/Form.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QAccessible>
#include <QTest>

namespace {

// One row of the table: the control to look up on a screen and what its accessible interface must
// answer. The name is compared in every row, so an empty name is itself an expectation.
struct Spoken {
    Screen screen = Screen::Cover;
    QString control;
    QString name;
    QString description;  // null: not checked
};

}  // namespace

// QVariant has to carry the struct for addColumn and QFETCH to work. The macro belongs at global
// scope, hence its place after the unnamed namespace closes.
Q_DECLARE_METATYPE(Spoken)

class tst_Accessibility : public GuiFixture {
    Q_OBJECT
  private slots:
    void spoken_data();
    void spoken();
};

void tst_Accessibility::spoken_data() {
    QTest::addColumn<Spoken>("row");
    const QList<Spoken> rows = {
        {Screen::Cover, "cmdStart", "Start", {}},
        {Screen::Cover, "Image1", "Cover picture", {}},
        // The picking screen, with Cite0903 in slot 2 and slot 1 empty.
        {Screen::Choice, "lstIchilan", "Base List", {}},
        {Screen::Choice, "SampleList", "Saved Samples", {}},
        // What a screen reader must say is in the name: Orca speaks no label's description.
        {Screen::Choice, "lblChoice1", "Slot 1, 24%, empty", ""},
        // A filled slot's tooltip (the base's code and elements) is its description.
        {Screen::Choice, "lblChoice2", "Slot 2, 20%, Cite0903", "Cite0903\nシトラール"},
        {Screen::Choice, "lblChoice6", "Slot 6, 11%, empty", ""},
        {Screen::Choice, "cmdSample_0", "Sample Read", {}},
        // The register screen, on its first record.
        {Screen::BaseAdd, "txtBaseData_0", "Base Code", {}},
        {Screen::BaseAdd, "txtBaseData_1", "Element 1", {}},
        {Screen::BaseAdd, "txtBaseData_5", "Element 5", {}},
        {Screen::BaseAdd, "lstIchilan", "Registered Bases", {}},
        {Screen::BaseAdd, "Picture2_0", "Color 00, black", ""},
        {Screen::BaseAdd, "Picture2_9", "Color 09, blue", ""},
        {Screen::BaseAdd, "Picture2_15", "Color 15, white", ""},
        // The recipe screen, with Cite0903 in slot 2.
        {Screen::Recipe, "txtReceName", "Recipe Name", {}},
        {Screen::Recipe, "lblBaseHyoji_0", "Slot 1, empty", ""},
        {Screen::Recipe, "lblBaseHyoji_1", "Slot 2, Cite0903", "Cite0903\nシトラール"},
        {Screen::Recipe, "lblSeibun2_0", "Slot 2, element 1, シトラール", ""},
        {Screen::Recipe, "lblSeibun6_4", "Slot 6, element 5, empty", ""},
        {Screen::Recipe, "cmdSave", "Save", {}},
    };
    for (const Spoken& row : rows) {
        QTest::addRow("%s %s",
                      row.screen == Screen::Cover     ? "cover"
                      : row.screen == Screen::Choice  ? "picking"
                      : row.screen == Screen::BaseAdd ? "register"
                                                      : "recipe",
                      qPrintable(row.control))
            << row;
    }
}

void tst_Accessibility::spoken() {
    QFETCH(Spoken, row);
    program().writeBase(TestProgram::sjisLines(
        {TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラール")}),
         TestProgram::baseLine(QStringLiteral("Rose1201"), {QStringLiteral("ローズ")})}));
    Module1::placeBase(objects().blend, 2, QStringLiteral("Cite0903"), {QStringLiteral("シトラール")});
    screens().show(row.screen);
    QVERIFY(QTest::qWaitForWindowExposed(screens().form(row.screen), GuiTest::kWindowSystemMilliseconds));

    auto* control = GuiTest::find<QWidget>(screens().form(row.screen), row.control);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), row.name);
    if (!row.description.isNull()) {
        QCOMPARE(spoken->text(QAccessible::Description), row.description);
    }
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
