// The questions a load or a save comes back with, as the screens ask them: each
// question's box (its text, buttons, icon, default button and title), which answers
// count as a yes, and the operation run again with every answer until it is done.
#include "app/Form.h"
#include "app/desktop/MessageBox.h"
#include "data/Consent.h"
#include "screens/Asking.h"
#include "screens/Screens.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"

#include <QTest>

using namespace Module1;

namespace {

const QString kTemporary = QStringLiteral(
    "このプログラムは一時フォルダから起動されています。zip ファイルの中から直接起動した可能性があります。\n"
    "一時フォルダは Windows や掃除ツールが後で空にするため、ここに保存したデータは失われます。\n"
    "zip ファイルを自分のフォルダ（ドキュメント、デスクトップ、USB メモリなど）に展開し、"
    "そこからプログラムを起動してください。\n\n"
    "それでも、この一時フォルダにデータフォルダを作成しますか？");

QString utf8Question(const QString& file, const QString& mark) {
    return QStringLiteral(
               "[%1] は UTF-8%2 で保存されています。このまま読むと文字化けします。\n"
               "このプログラムの形式（Shift_JIS、改行 CR LF）に変換しますか？\n"
               "元のファイルは VBdata\\backup に残します。")
        .arg(file, mark);
}

// What an operation gives back: done, or a question.
struct Outcome {
    std::optional<Ask> ask;
};

}  // namespace

Q_DECLARE_METATYPE(Module1::Ask)
Q_DECLARE_METATYPE(Desktop::BoxStyle)

class tst_Asking : public GuiFixture {
    Q_OBJECT
    // The screen that asks: the cover, shown.
    Form& screen() {
        screens().start();
        return *screens().form(Screen::Cover);
    }

  private slots:
    void box_data();
    void box();
    void eachQuestionOnceAndAgain();
};

void tst_Asking::box_data() {
    QTest::addColumn<Ask>("question");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Desktop::BoxStyle>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Desktop::Answer>("answer");
    QTest::addColumn<bool>("yes");

    using Desktop::Answer;
    using Desktop::Buttons;
    using Desktop::Icon;
    const QString folder = QStringLiteral("/home/perfumer/BlendComposer/VBdata");
    const Desktop::BoxStyle okCancel{Buttons::OkCancel};
    const Ask makeFolder{Question::MakeDataFolder, folder};
    QTest::newRow("the data folder: OK")
        << makeFolder << BoxTexts::kFolderQuestion << okCancel << folder << Answer::Ok << true;
    QTest::newRow("the data folder: Cancel")
        << makeFolder << BoxTexts::kFolderQuestion << okCancel << folder << Answer::Cancel << false;

    // A warning whose safe answer is the default.
    const Desktop::BoxStyle warning{Buttons::YesNo, Icon::Exclamation, Desktop::DefaultButton::Second};
    const Ask temporary{Question::DataFolderUnderTemporary, QString()};
    QTest::newRow("the temporary folder: Yes")
        << temporary << kTemporary << warning << QStringLiteral("Blend Composer") << Answer::Yes << true;
    QTest::newRow("the temporary folder: No")
        << temporary << kTemporary << warning << QStringLiteral("Blend Composer") << Answer::No << false;

    const Desktop::BoxStyle question{Buttons::OkCancel, Icon::Question};
    const QString title = QStringLiteral("文字コードの変換");
    const QString catalogue = QStringLiteral("VBdata\\ベース情報.txt");
    const QString samples = QStringLiteral("VBdata\\試作処方.txt");
    QTest::newRow("UTF-8: OK") << Ask{Question::ConvertFromUtf8, catalogue, false}
                               << utf8Question(catalogue, QString()) << question << title << Answer::Ok
                               << true;
    QTest::newRow("UTF-8 with a mark: Cancel") << Ask{Question::ConvertFromUtf8, samples, true}
                                               << utf8Question(samples, QStringLiteral("（BOM 付き）"))
                                               << question << title << Answer::Cancel << false;

    const Ask changed{Question::ReplaceChangedCatalogue, catalogue};
    const QString changedText = QStringLiteral(
        "[VBdata\\ベース情報.txt] は、この画面で読み込んだ後に、ほかのプログラムで変更されています。\n"
        "保存すると、その変更は失われます（変更されたファイルは VBdata\\backup に残します）。\n"
        "このまま保存しますか？");
    QTest::newRow("the catalogue saved elsewhere: Yes")
        << changed << changedText << warning << QStringLiteral("ベースデータ保存") << Answer::Yes << true;
    QTest::newRow("the catalogue saved elsewhere: No")
        << changed << changedText << warning << QStringLiteral("ベースデータ保存") << Answer::No << false;
}

void tst_Asking::box() {
    QFETCH(Ask, question);
    QFETCH(QString, text);
    QFETCH(Desktop::BoxStyle, style);
    QFETCH(QString, title);
    QFETCH(Desktop::Answer, answer);
    QFETCH(bool, yes);

    boxes().answer(answer);
    QCOMPARE(ask(screen(), question), yes);
    QCOMPARE(boxes().count(), 1);
    QCOMPARE(boxes().last().text, text);
    QCOMPARE(boxes().last().style, style);
    QCOMPARE(boxes().last().title, title);
}

// Two questions in turn, as a save from a temporary folder asks them: each asked
// once, in order, the operation run again with the answers so far.
void tst_Asking::eachQuestionOnceAndAgain() {
    boxes().answer(Desktop::Answer::Yes).answer(Desktop::Answer::Ok);
    QList<Consent> calls;
    Form& asking = screen();
    const Outcome done = withAnswers(asking, [&calls](const Consent& consent) {
        calls.append(consent);
        if (!consent.answerTo(Question::DataFolderUnderTemporary)) {
            return Outcome{Ask{Question::DataFolderUnderTemporary, QString()}};
        }
        if (!consent.answerTo(Question::MakeDataFolder)) {
            return Outcome{Ask{Question::MakeDataFolder, QStringLiteral("/tmp/x/VBdata")}};
        }
        return Outcome{};
    });
    QVERIFY(!done.ask);
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[2].answerTo(Question::DataFolderUnderTemporary), true);
    QCOMPARE(calls[2].answerTo(Question::MakeDataFolder), true);
    QCOMPARE(boxes().count(), 2);

    // An operation that asks again what was answered gets no second box.
    boxes().clear();
    boxes().answer(Desktop::Answer::Cancel);
    int runs = 0;
    const Outcome stubborn = withAnswers(asking, [&runs](const Consent&) {
        ++runs;
        return Outcome{Ask{Question::MakeDataFolder, QStringLiteral("/tmp/x/VBdata")}};
    });
    QVERIFY(stubborn.ask);
    QCOMPARE(runs, 2);
    QCOMPARE(boxes().count(), 1);

    // A catalogue that changes once more after the user agreed to replace it is asked
    // about again; a no ends it.
    boxes().clear();
    boxes().answer(Desktop::Answer::Yes).answer(Desktop::Answer::No);
    runs = 0;
    const Outcome changing = withAnswers(asking, [&runs](const Consent& consent) {
        ++runs;
        return consent.answerTo(Question::ReplaceChangedCatalogue) == false
                   ? Outcome{}
                   : Outcome{
                         Ask{Question::ReplaceChangedCatalogue, QStringLiteral("VBdata\\ベース情報.txt")}};
    });
    QVERIFY(!changing.ask);
    QCOMPARE(runs, 3);
    QCOMPARE(boxes().count(), 2);
}

QTEST_MAIN(tst_Asking)
#include "tst_asking.moc"
