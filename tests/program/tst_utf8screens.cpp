// A data file saved as UTF-8 by another editor, met by each screen that reads one:
// the register and picking screens, the saved-sample list and the recipe screen's
// name check ask the same question; OK converts the file and the screen goes on,
// Cancel is an unreadable file (a message; the working screens go back to the cover).
#include "app/Form.h"
#include "screens/Screens.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScreenStep.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// EF BB BF is the UTF-8 byte order mark. The sample file below carries it and the catalogue does
// not, so the rows cover a file with the mark and one without.
const QByteArray kMark("\xEF\xBB\xBF");
// The two records of the catalogue, each with a katakana element, so that UTF-8 and code page 932
// give different bytes for them.
const QString kRose = TestProgram::baseLine(QStringLiteral("Rose0101"), {QStringLiteral("ローズ")});
const QString kCite = TestProgram::baseLine(QStringLiteral("Cite0903"), {QStringLiteral("シトラス")});
const QString kSpring = QStringLiteral("\"春の試作\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"");
const QString kAutumn = QStringLiteral("\"秋の試作\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"");

// Rose0101 picked into slot 1; the recipe name 秋の試作 typed.
enum class Action { Blend, TypeName };
using Step = ScreenStep<Action>;
using Steps = QList<Step>;

}  // namespace

// Needed for the Steps column; Qt derives QList<Step> from Step by itself. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class tst_Utf8Screens : public GuiFixture {
    Q_OBJECT
    void run(const Steps& steps);

  private slots:
    void eachReader_data();
    void eachReader();
};

// A step without an action is a click on the button step.text of the form step.screen. The two
// actions are what such a click cannot express: a list choice followed by a click on a label, and
// typed text.
void tst_Utf8Screens::run(const Steps& steps) {
    for (const Step& step : steps) {
        if (!step.action) {
            GuiTest::click(screens().form(step.screen), step.text);
        } else if (*step.action == Action::Blend) {
            CHECKED(GuiTest::clickEntry(
                control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan")),
                QStringLiteral("Rose0101")));
            QTest::mouseClick(control<QLabel>(screens(), Screen::Choice, QStringLiteral("lblChoice1")),
                              Qt::LeftButton);
        } else {
            control<QLineEdit>(screens(), Screen::Recipe, QStringLiteral("txtReceName"))
                ->setText(QStringLiteral("秋の試作"));
        }
        // Lets the events of this step run before the next one looks for its controls.
        GuiTest::settle();
    }
}

// Qt Test calls eachReader() once for each row added here.
void tst_Utf8Screens::eachReader_data() {
    QTest::addColumn<bool>("catalogue");  // the UTF-8 file; else the sample file
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Desktop::Answer>("answer");  // to the question
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("after");  // converted | untouched | convertedAndSaved

    // The name check needs something to save: a base in slot 1 and a name that the sample file
    // does not hold yet. The file holds 春の試作 and the typed name is 秋の試作, so the save can add a
    // line.
    const Steps recipe{{Screen::Cover, "cmdStart"},
                       Action::Blend,
                       {Screen::Choice, "cmdtoRecepi"},
                       Action::TypeName,
                       {Screen::Recipe, "cmdSave"}};
    QTest::newRow("register screen, OK")
        << true << Steps{{Screen::Cover, "cmdToroku"}} << Desktop::Answer::Ok << "register"
        << "converted";
    QTest::newRow("register screen, Cancel")
        << true << Steps{{Screen::Cover, "cmdToroku"}} << Desktop::Answer::Cancel << "cover"
        << "untouched";
    QTest::newRow("picking screen, OK")
        << true << Steps{{Screen::Cover, "cmdStart"}} << Desktop::Answer::Ok << "picking"
        << "converted";
    QTest::newRow("picking screen, Cancel")
        << true << Steps{{Screen::Cover, "cmdStart"}} << Desktop::Answer::Cancel << "cover"
        << "untouched";
    QTest::newRow("saved-sample list, OK")
        << false << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdSample_0"}} << Desktop::Answer::Ok
        << "sample list"
        << "converted";
    // Cancel falls back to the picking screen here, not to the cover, because the catalogue itself
    // was read and just the list cannot be shown.
    QTest::newRow("saved-sample list, Cancel")
        << false << Steps{{Screen::Cover, "cmdStart"}, {Screen::Choice, "cmdSample_0"}}
        << Desktop::Answer::Cancel << "picking"
        << "untouched";
    // The only outcome with two changes to the file: it is converted by the first OK, then the new
    // sample is added by the second.
    QTest::newRow("recipe name check, OK") << false << recipe << Desktop::Answer::Ok << "recipe"
                                           << "convertedAndSaved";
    QTest::newRow("recipe name check, Cancel") << false << recipe << Desktop::Answer::Cancel << "recipe"
                                               << "untouched";
}

void tst_Utf8Screens::eachReader() {
    QFETCH(bool, catalogue);
    QFETCH(Steps, steps);
    QFETCH(Desktop::Answer, answer);
    QFETCH(QString, shown);
    QFETCH(QString, after);

    // Bare line feeds and no mark, as other editors write. The expected bytes come from
    // sjisLines(), so conversion has to bring the line ends to its form as well as the characters.
    const QByteArray catalogueUtf8 = (kRose + u'\n' + kCite + u'\n').toUtf8();
    const QByteArray samplesUtf8 = kMark + (kSpring + QStringLiteral("\r\n")).toUtf8();
    const QByteArray original = catalogue ? catalogueUtf8 : samplesUtf8;
    if (catalogue) {
        program().writeBase(catalogueUtf8);
    } else {
        // The catalogue is in code page 932 here, so the sample file is the one file that can
        // raise the question and the box counts below hold.
        program().writeBase(TestProgram::sjisLines({kRose, kCite}));
        program().writeSamples(samplesUtf8);
    }
    const QString file =
        catalogue ? QStringLiteral("VBdata\\ベース情報.txt") : QStringLiteral("VBdata\\試作処方.txt");
    // Answers are queued before the program starts, in the order in which the boxes will take
    // them.
    boxes().answer(answer);
    // The second box: the message after Cancel, or the recipe screen's own question.
    if (answer == Desktop::Answer::Cancel || after == u"convertedAndSaved") {
        boxes().answer(Desktop::Answer::Ok);
    }
    screens().start();
    CHECKED(run(steps));

    // Guards first() below, which must not be called on an empty list.
    QVERIFY(boxes().count() >= 1);
    const Desktop::MessageBoxRequest question = boxes().boxes().first();
    // Compares the opening of the text, with the file's name in it; the rest of the wording is
    // left free.
    QVERIFY2(question.text.startsWith(QStringLiteral("[%1] は UTF-8").arg(file)), qPrintable(question.text));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(question.style, (Desktop::BoxStyle{Desktop::Buttons::OkCancel, Desktop::Icon::Question}));
    if (answer == Desktop::Answer::Cancel) {
        // Exactly two: the question and the message. A third would mean that the file was asked
        // about again on the way back.
        QCOMPARE(boxes().count(), 2);
        QCOMPARE(boxes().last().text,
                 QStringLiteral(
                     "[%1] を読み込めません。UTF-8 のファイルは、変換しないと文字化けするため開きません。\n"
                     "ファイルは変更していません。")
                     .arg(file));
        QCOMPARE(boxes().last().style.icon, Desktop::Icon::Critical);
    } else if (after == u"convertedAndSaved") {
        QCOMPARE(boxes().count(), 2);
        QCOMPARE(boxes().last().text, QStringLiteral("[VBdata\\試作処方.txt]を保存しますか？"));
    } else {
        QCOMPARE(boxes().count(), 1);
    }

    const QByteArray now = catalogue ? program().readBase() : program().readSamples();
    if (after == u"untouched") {
        // Compared with the bytes as written, so the mark and the line ends have to survive Cancel
        // too.
        QCOMPARE(now, original);
    } else if (after == u"converted") {
        // The mark must be gone after conversion: sjisLines() is given just the line, without
        // kMark.
        QCOMPARE(now, catalogue ? TestProgram::sjisLines({kRose, kCite}) : TestProgram::sjisLines({kSpring}));
    } else {
        // The new sample follows the one already in the file.
        QCOMPARE(now, TestProgram::sjisLines({kSpring, kAutumn}));
    }

    // Each row names one screen, and the other three must be hidden. The sample list is part of
    // the picking screen, so both values expect Choice to be visible.
    QCOMPARE(screens().isVisible(Screen::Cover), shown == u"cover");
    QCOMPARE(screens().isVisible(Screen::BaseAdd), shown == u"register");
    QCOMPARE(screens().isVisible(Screen::Choice), shown == u"picking" || shown == u"sample list");
    QCOMPARE(screens().isVisible(Screen::Recipe), shown == u"recipe");
    if (shown == u"register") {
        // Rose0101 and Cite0903: the screen really went on to read the converted file instead of
        // opening empty.
        QCOMPARE(
            control<QListView>(screens(), Screen::BaseAdd, QStringLiteral("lstIchilan"))->model()->rowCount(),
            2);
    } else if (shown == u"picking" || shown == u"sample list") {
        QCOMPARE(
            control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan"))->model()->rowCount(),
            2);
        // Tells the two outcomes on the picking screen apart: the list is open after OK and stays
        // closed after Cancel.
        QCOMPARE(control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList"))->isVisible(),
                 shown == u"sample list");
    }
}

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_Utf8Screens)
#include "tst_utf8screens.moc"
