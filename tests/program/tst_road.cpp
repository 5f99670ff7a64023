// The road of a blend through every screen, driven with the mouse and keyboard as
// a perfumer would, checked where it matters most: the bytes of the sample file.
// Also: the example catalogue and samples shipped with the program open on both
// working screens.
#include "app/Form.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScreenStep.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Japanese text arrives from the input method as a committed string, not as key presses.
void typeText(QWidget* box, const QString& text) {
    // The event can live on the stack: sendEvent delivers it before returning and does not take
    // ownership. The text is therefore in the box when typeText() ends.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

}  // namespace

// One test writes a small catalogue of its own and follows a single blend to the sample file and
// back; the other runs on copies of the example files. The helpers look up the lists and slot
// labels by object name.
class tst_Road : public GuiFixture {
    Q_OBJECT
    QAbstractItemView* list(Screen screen, const char* name);
    // Looked up afresh at each call, because the picking screen is unloaded on the way to the
    // recipe screen and a label kept from before would be stale.
    QLabel* slotLabel(int slot);
    QString slotText(int slot);
    void clickSlot(int slot);

  private slots:
    void blendFromStartToSampleAndBack();
    void examplesOpenOnBothScreens();
};

QAbstractItemView* tst_Road::list(Screen screen, const char* name) {
    return GuiTest::find<QAbstractItemView>(screens().form(screen), QLatin1String(name));
}

QLabel* tst_Road::slotLabel(int slot) {
    return GuiTest::find<QLabel>(screens().form(Screen::Choice), QStringLiteral("lblChoice%1").arg(slot));
}

QString tst_Road::slotText(int slot) {
    return slotLabel(slot)->text();
}

// Puts the base last clicked in the list into this slot, so an entry has to be picked first.
void tst_Road::clickSlot(int slot) {
    QTest::mouseClick(slotLabel(slot), Qt::LeftButton);
}

void tst_Road::blendFromStartToSampleAndBack() {
    program().writeBase(TestProgram::sjisLines({
        TestProgram::baseLine(QStringLiteral("Rose1201"),
                              {QStringLiteral("ローズオキサイド"), QStringLiteral("ゲラニオール")}),
        TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラール")}),
        TestProgram::baseLine(QStringLiteral("Musk0701"), {QStringLiteral("ムスク")}),
    }));
    screens().start();

    click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
    QVERIFY(screens().isVisible(Screen::Choice));
    CHECKED(GuiTest::clickEntry(list(Screen::Choice, "lstIchilan"), QStringLiteral("Rose1201")));
    // Slots 1 and 3 are filled and 2 is left out, so that the saved line has to show the gap.
    clickSlot(1);
    CHECKED(GuiTest::clickEntry(list(Screen::Choice, "lstIchilan"), QStringLiteral("Cite0903")));
    clickSlot(3);

    click(screens(), Screen::Choice, QStringLiteral("cmdtoRecepi"));
    QVERIFY(screens().isVisible(Screen::Recipe));
    Form* recipe = screens().form(Screen::Recipe);
    typeText(GuiTest::find<QLineEdit>(recipe, QStringLiteral("txtReceName")), QStringLiteral("春の試作 1"));
    // Queued before the click, since the save question comes up while the click is still being
    // handled.
    boxes().answer(Desktop::Answer::Ok);
    click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("[VBdata\\試作処方.txt]を保存しますか？")});
    // The name comes first, then one quoted field for each of the six slots, empty ones included:
    // Rose1201 in the first, nothing in the second, Cite0903 in the third. The line ends in CR LF
    // and the bytes are Shift-JIS.
    QCOMPARE(program().readSamples(),
             TestProgram::sjis(
                 QStringLiteral("\"春の試作 1\",\"Rose1201\",\"\",\"Cite0903\",\"\",\"\",\"\"\r\n")));

    click(screens(), Screen::Recipe, QStringLiteral("cmdtoChoice"));
    QVERIFY(screens().isVisible(Screen::Choice));
    // Empties the slots, so that the codes found further down can only have come from the sample
    // file.
    click(screens(), Screen::Choice, QStringLiteral("CmdClear"));
    QCOMPARE(slotText(1), QString());

    click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
    CHECKED(GuiTest::clickEntry(list(Screen::Choice, "SampleList"), QStringLiteral("春の試作 1")));
    QCOMPARE(slotText(1), QStringLiteral("Rose1201"));
    QCOMPARE(slotText(2), QString());
    QCOMPARE(slotText(3), QStringLiteral("Cite0903"));
    QVERIFY(list(Screen::Choice, "SampleList")->isHidden());

    // Deleting the only sample leaves an empty file, and the old file behind as a backup.
    boxes().clear();
    // The boxes were cleared just above, so the list of texts compared below holds the deletion
    // question alone.
    boxes().answer(Desktop::Answer::Ok);
    // Opens the same list as cmdSample_0, but here a click on an entry deletes the sample instead
    // of loading it.
    click(screens(), Screen::Choice, QStringLiteral("cmdSample_1"));
    CHECKED(GuiTest::clickEntry(list(Screen::Choice, "SampleList"), QStringLiteral("春の試作 1")));
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("春の試作 1 をデータから削除しますか？")});
    QCOMPARE(program().readSamples(), QByteArray());
    QCOMPARE(slotText(1), QString());
    const QStringList backups =
        QDir(program().dataFolder() + QStringLiteral("/backup")).entryList(QDir::Files);
    // The backup's name is not known beforehand, so the folder is listed. This check also guards
    // first() below, which must not be called on an empty list.
    QCOMPARE(backups.size(), 1);
    QFile backup(program().dataFolder() + QStringLiteral("/backup/") + backups.first());
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QVERIFY(backup.readAll().startsWith(TestProgram::sjis(QStringLiteral("\"春の試作 1\","))));
}

void tst_Road::examplesOpenOnBothScreens() {
    // QFile::copy does not create folders, so the data folder has to exist first.
    program().makeDataFolder();
    for (const QString& name : {QStringLiteral("ベース情報.txt"), QStringLiteral("試作処方.txt")}) {
        // BLEND_EXAMPLES has to be a string literal, because it is joined to the "/" at compile
        // time.
        QVERIFY(QFile::copy(QStringLiteral(BLEND_EXAMPLES "/") + name, program().dataFolder() + u'/' + name));
    }
    screens().start();

    click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
    QVERIFY(screens().isVisible(Screen::Choice));
    // A lower bound, so the example catalogue can grow without touching the test.
    QVERIFY(GuiTest::entries(list(Screen::Choice, "lstIchilan")).size() >= 30);
    click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
    QAbstractItemView* samples = list(Screen::Choice, "SampleList");
    QVERIFY(samples->isVisible());
    const QStringList names = GuiTest::entries(samples);
    QVERIFY(names.size() >= 3);
    // Every base of every example sample is in the example catalogue: none comes back on black.
    for (const QString& name : names) {
        // Picking a sample hides the list, so it is opened again for each name.
        click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
        CHECKED(GuiTest::clickEntry(samples, name));
        for (int slot = 1; slot <= 6; ++slot) {
            const QString code = slotText(slot);
            // A sample need not fill all six slots; empty ones are passed over.
            if (!code.isEmpty()) {
                QVERIFY2(GuiTest::entries(list(Screen::Choice, "lstIchilan")).contains(code),
                         qPrintable(code));
            }
        }
    }

    // The register is reached from the cover, so picking has to be left first.
    click(screens(), Screen::Choice, QStringLiteral("cmdModori"));
    click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
    QVERIFY(screens().isVisible(Screen::BaseAdd));
    QVERIFY(GuiTest::entries(list(Screen::BaseAdd, "lstIchilan")).size() >= 30);
    // No answer was queued in this test: both screens have to open the examples without a single
    // message.
    QCOMPARE(boxes().count(), 0);
}

QTEST_MAIN(tst_Road)
#include "tst_road.moc"
