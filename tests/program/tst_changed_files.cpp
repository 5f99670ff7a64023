// A data file that another program writes after the program read it (a second
// copy, a spreadsheet, an editor, a sync service), each change made by a process of
// its own: the saved-sample list shows the file as it is now, "Save" refuses a name
// saved meanwhile and appends after the other's lines, a delete keeps every other
// sample and says so when its sample is gone, and "Save and End" asks before it
// replaces another program's catalogue. The files are written an hour "ago", as a
// perfumer's files are, so that what tells a change apart is the file's id, times
// and bytes, not the moment of the test.
#include "app/Form.h"
#include "data/storage/Backup.h"
#include "screens/Screens.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/ScreenStep.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <optional>

namespace {

// What the other program does to the file, and when.
enum class Other { Nothing, Append, Replace, Rewrite, RewriteKeepingTime, Delete };
// samples() runs an AfterReading change itself, once the list is showing. A WhileAsked change is
// tied to the answer of the first box, so it needs a row that expects at least one box.
enum class When {
    AfterReading,  // after the screen read the file, before the user's action
    WhileAsked,    // while the action's first question stands
};
enum class Action { List, Save, Delete };

const QString kSamples = QStringLiteral("VBdata\\試作処方.txt");
const QString kChangedCatalogue = QStringLiteral(
    "[VBdata\\ベース情報.txt] は、この画面で読み込んだ後に、ほかのプログラムで変更されています。\n"
    "保存すると、その変更は失われます（変更されたファイルは VBdata\\backup に残します）。\n"
    "このまま保存しますか？");

// Comes before sampleGone() when the sample vanishes while this question stands. When the sample
// is already gone at the click, it is not asked at all.
QString deleteQuestion(const QString& name) {
    return name + QStringLiteral(" をデータから削除しますか？");
}
// samples() recognises this box by its opening, the name followed by " は [", and then checks its
// style and title. If the wording changes here, that prefix has to change with it, or those two
// checks are silently skipped.
QString sampleGone(const QString& name) {
    return name + QStringLiteral(
                      " は [VBdata\\試作処方.txt] にもうありません。ほかのプログラムで削除されています。\n"
                      "一覧を読み直します。");
}

QString sampleLine(const QString& name, const QString& code) {
    return TestProgram::sampleLine(name, {code});
}
// Rose and bloom are the file's starting lines, Night is the line the other program adds, and Day
// is the line the screen itself saves.
const QString kRose = sampleLine(QStringLiteral("Rose"), QStringLiteral("Rose0101"));
// The small b matters to the list row: bloom, Night, Rose is neither the file's order nor a
// case-sensitive one, which would put bloom last.
const QString kBloom = sampleLine(QStringLiteral("bloom"), QStringLiteral("Cite0903"));
const QString kNight = sampleLine(QStringLiteral("Night"), QStringLiteral("Cite0903"));
const QString kDay =
    sampleLine(QStringLiteral("Day"), QStringLiteral("Rose0101"));  // the blend: Rose0101 in slot 1

QByteArray lines(const QStringList& texts) {
    return TestProgram::sjisLines(texts);
}
// Builds a catalogue from short records: "Rose0101|r1" splits into the code Rose0101 and the list
// {r1}. A record without a bar gives a code with no elements, and a value cannot itself contain a
// bar.
QByteArray catalogueBytes(const QStringList& records) {
    QStringList texts;
    for (const QString& record : records) {
        const QStringList fields = record.split(u'|');
        texts << TestProgram::baseLine(fields[0], fields.mid(1));
    }
    return lines(texts);
}

// What bytes means depends on the change: for Append it is just the added line, for Replace and
// the two rewrites it is the whole new file, and Nothing and Delete ignore it. The switch has no
// default, so a compiler that checks enum switches can point out a new enumerator left unhandled.
void otherProgram(Other other, const QString& path, const QByteArray& bytes) {
    switch (other) {
        case Other::Nothing:
            return;
        case Other::Append:
            return OtherProgram::append(path, bytes);
        case Other::Replace:
            return OtherProgram::replace(path, bytes);
        case Other::Rewrite:
            return OtherProgram::rewrite(path, bytes);
        case Other::RewriteKeepingTime:
            return OtherProgram::rewriteKeepingTime(path, bytes);
        case Other::Delete:
            return OtherProgram::remove(path);
    }
}

// A row of catalogue: the catalogue when the register screen opens, what another
// program does to it and when, and what "Save and End" comes to.
struct CatalogueRow {
    std::optional<QByteArray> before;  // none: no catalogue when the screen opens
    Other other = Other::Nothing;
    // The whole file as the other program leaves it; empty for Nothing and Delete. When the user
    // agrees to replace that file, the newest backup is compared with these bytes too.
    QByteArray otherBytes;
    When when = When::AfterReading;
    std::optional<QByteArray> again;  // written in place while the second question stands; none: nothing
    // One answer for each entry of messages, in the same order. A surplus answer stays pending and
    // fails the row.
    Answers answers;                  // to "Save and End" and each question that follows
    QStringList messages;
    std::optional<QByteArray> after;  // what the file holds at the end; none: ours (the screen's table)
    // True when the save goes through and the program ends. False also requires the register
    // screen to be still open with the typed element in it.
    bool ended = false;
};

}  // namespace

// QTest::addColumn and QFETCH need these types known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace,
// and before the first use of the types as columns.
Q_DECLARE_METATYPE(Other)
Q_DECLARE_METATYPE(When)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(CatalogueRow)

class tst_ChangedFiles : public GuiFixture {
    Q_OBJECT
  private slots:
    // Qt Test pairs the slots by name: samples_data() fills the table, then samples() runs once
    // for each row, with init() and cleanup() around each run.
    void samples_data();
    void samples();
    void catalogue_data();
    void catalogue();
};

// The values of a row are streamed in the order of the columns and must match their types. Plain
// literals such as "Night" are accepted for a QString column because Qt Test converts them.
void tst_ChangedFiles::samples_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("name");  // saved, or chosen for deleting
    QTest::addColumn<Other>("other");
    QTest::addColumn<QByteArray>("otherBytes");
    QTest::addColumn<When>("when");
    QTest::addColumn<QStringList>("messages");  // every box, in order; each answered OK
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("listed");  // the saved-sample list at the end; empty: hidden

    // Just the added line, for Append; onlyRose below is a whole file, for Rewrite and Replace.
    const QByteArray night = lines({kNight});
    const QByteArray onlyRose = lines({kRose});
    using A = Action;
    using O = Other;
    using W = When;
    // The list has already been read once when Night is added, so showing Night proves that the
    // second click reads the file again. No box is expected, which rules out WhileAsked here.
    QTest::newRow("list: a sample another copy saved is listed")
        << A::List << QString() << O::Append << night << W::AfterReading << QStringList{}
        << lines({kRose, kBloom, kNight}) << QStringList{"bloom", "Night", "Rose"};
    // Night is taken before Save is clicked, so the refusal comes in place of the question and the
    // file keeps the other program's three lines.
    QTest::newRow("save: a name another copy saved is refused")
        << A::Save << "Night" << O::Append << night << W::AfterReading << QStringList{BoxTexts::kNameTaken}
        << lines({kRose, kBloom, kNight}) << QStringList{};
    // Night is still free when Save is clicked, so the question appears; it is taken by the time
    // OK is given. The row passes only if the name is checked again after the answer.
    QTest::newRow("save: a name saved while the question stood is refused")
        << A::Save << "Night" << O::Append << night << W::WhileAsked
        << QStringList{BoxTexts::kSaveSampleQuestion, BoxTexts::kNameTaken} << lines({kRose, kBloom, kNight})
        << QStringList{};
    // Rose, bloom and Night are in the file when Day is saved, so Day must be the fourth line.
    // Writing back the two samples read earlier would lose Night.
    QTest::newRow("save: the line goes after another copy's")
        << A::Save << "Day" << O::Append << night << W::AfterReading
        << QStringList{BoxTexts::kSaveSampleQuestion} << lines({kRose, kBloom, kNight, kDay})
        << QStringList{};
    QTest::newRow("save: the line goes after one saved while the question stood")
        << A::Save << "Day" << O::Append << night << W::WhileAsked
        << QStringList{BoxTexts::kSaveSampleQuestion} << lines({kRose, kBloom, kNight, kDay})
        << QStringList{};
    // The list was read as Rose, bloom. Taking bloom out of that old reading would leave Rose
    // alone; the expected Rose, Night shows that the delete works on the file as it stands now.
    QTest::newRow("delete: another copy's sample stays")
        << A::Delete << "bloom" << O::Append << night << W::AfterReading
        << QStringList{deleteQuestion("bloom")} << lines({kRose, kNight}) << QStringList{};
    QTest::newRow("delete: a sample saved while the question stood stays")
        << A::Delete << "bloom" << O::Append << night << W::WhileAsked << QStringList{deleteQuestion("bloom")}
        << lines({kRose, kNight}) << QStringList{};
    // The list still offers bloom, but the file no longer has it, so the click brings the notice
    // without the delete question. The list then stays open, read again, with Rose alone.
    QTest::newRow("delete: a sample another program deleted is gone, nothing written")
        << A::Delete << "bloom" << O::Rewrite << onlyRose << W::AfterReading
        << QStringList{sampleGone("bloom")} << onlyRose << QStringList{"Rose"};
    // bloom is there at the click and gone at the answer, so both boxes appear, question first.
    // This needs a second look at the file after OK.
    QTest::newRow("delete: a sample deleted while the question stood is gone, nothing written")
        << A::Delete << "bloom" << O::Replace << onlyRose << W::WhileAsked
        << QStringList{deleteQuestion("bloom"), sampleGone("bloom")} << onlyRose << QStringList{"Rose"};
    // The same size, the old modification time: only the change time and the bytes tell.
    const QString bluom = sampleLine(QStringLiteral("bluom"), QStringLiteral("Cite0903"));
    // bluom has as many letters as bloom, so the two lines are equally long. Deleting Rose must
    // leave bluom; a delete working from the earlier reading would write bloom back.
    QTest::newRow("delete: an edit of the same size that kept the file's time stays")
        << A::Delete << "Rose" << O::RewriteKeepingTime << lines({kRose, bluom}) << W::AfterReading
        << QStringList{deleteQuestion("Rose")} << lines({bluom}) << QStringList{};
}

// Runs one row through the real screens: write both files, queue the answers, pick an element for
// the blend, open the sample list so that the file is read, let the other program change it, act,
// then compare boxes, bytes and list. The answers must be queued before the screens start, since
// the boxes are answered from that script.
void tst_ChangedFiles::samples() {
    QFETCH(Action, action);
    QFETCH(QString, name);
    QFETCH(Other, other);
    QFETCH(QByteArray, otherBytes);
    QFETCH(When, when);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, listed);

    program().makeDataFolder();
    // The catalogue has both codes that the samples use, and Rose0101 is the entry picked below
    // for the blend.
    CHECKED(TestProgram::writeSettled(program().basePath(), catalogueBytes({"Rose0101|r1", "Cite0903|c1"})));
    CHECKED(TestProgram::writeSettled(program().samplePath(), lines({kRose, kBloom})));
    // Guards against a row that passes without testing anything: a WhileAsked change runs only if
    // the first box really appears.
    bool changed = false;
    const auto change = [&] {
        changed = true;
        otherProgram(other, program().samplePath(), otherBytes);
    };
    // One OK for each expected box, with the change tied to the first. With two messages and
    // WhileAsked, box 0 carries the change and box 1 carries nothing. The explicit std::function
    // is needed because a lambda and nullptr have no common type for the conditional.
    for (qsizetype i = 0; i < messages.size(); ++i) {
        boxes().answer(Desktop::Answer::Ok,
                       i == 0 && when == When::WhileAsked ? std::function<void()>(change) : nullptr);
    }

    screens().start();
    click(screens(), Screen::Cover, QStringLiteral("cmdStart"));
    CHECKED(GuiTest::clickEntry(control<QListView>(screens(), Screen::Choice, QStringLiteral("lstIchilan")),
                                QStringLiteral("Rose0101")));
    QTest::mouseClick(control<QLabel>(screens(), Screen::Choice, QStringLiteral("lblChoice1")),
                      Qt::LeftButton);
    // The saved-sample list reads the file (for deleting, the list the name is chosen from).
    click(screens(), Screen::Choice,
          action == Action::Delete ? QStringLiteral("cmdSample_1") : QStringLiteral("cmdSample_0"));
    // A visible list means the screen has done its reading, so a change made from here on is one
    // it has not seen.
    QVERIFY(control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList"))->isVisible());
    if (when == When::AfterReading) {
        CHECKED(change());
    }
    switch (action) {
        case Action::List:
            // The same button as above, clicked a second time while the list is already showing.
            click(screens(), Screen::Choice, QStringLiteral("cmdSample_0"));
            break;
        case Action::Save:
            click(screens(), Screen::Choice, QStringLiteral("cmdtoRecepi"));
            control<QLineEdit>(screens(), Screen::Recipe, QStringLiteral("txtReceName"))->setText(name);
            click(screens(), Screen::Recipe, QStringLiteral("cmdSave"));
            break;
        case Action::Delete:
            CHECKED(GuiTest::clickEntry(
                control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList")), name));
            GuiTest::settle();
            break;
    }

    QVERIFY(changed);
    CHECKED(Checks::compareTexts(boxes().texts(), messages));
    QCOMPARE(boxes().pending(), 0);
    for (const Desktop::MessageBoxRequest& box : boxes().boxes()) {
        // The delete question starts with the name too, but goes on with "を", so this prefix picks
        // out the notice alone.
        if (box.text.startsWith(name + QStringLiteral(" は ["))) {
            QCOMPARE(box.style, (Desktop::BoxStyle{}));
            QCOMPARE(box.title, Desktop::applicationTitle());
        }
    }
    QCOMPARE(program().readSamples(), after);
    // A save moves on to the recipe screen, so the choice screen may no longer be loaded; the list
    // is then not compared.
    if (screens().isLoaded(Screen::Choice)) {
        auto* list = control<QListView>(screens(), Screen::Choice, QStringLiteral("SampleList"));
        QStringList shown;
        // A hidden list counts as empty, whatever entries it may still hold.
        if (list->isVisible()) {
            shown = GuiTest::entries(list);
        }
        QCOMPARE(shown, listed);
    }
    QCOMPARE(ending().count(), 0);
}

void tst_ChangedFiles::catalogue_data() {
    QTest::addColumn<CatalogueRow>("row");

    const QByteArray before = catalogueBytes({"Rose0101|r1", "Cite0903|c1"});
    const QByteArray theirs = catalogueBytes({"Rose0101|r1", "Cite0903|c1", "Musk0303|m1"});
    // Differs from theirs in Rose0101's element, r2 against r1, so the final bytes tell which of
    // the two changes survived.
    const QByteArray again = catalogueBytes({"Rose0101|r2", "Cite0903|c1", "Musk0303|m1"});
    const Desktop::Answer yes = Desktop::Answer::Yes;
    const Desktop::Answer no = Desktop::Answer::No;
    // In these rows the designated initialisers must follow the order of the members. A row that
    // leaves out after expects the screen's own table in the file, and one that leaves out ended
    // expects the screen to stay open.
    QTest::newRow("unchanged: saved without a question")
        << CatalogueRow{.before = before,
                        .other = Other::Nothing,
                        .when = When::AfterReading,
                        .answers = {yes},
                        .messages = {BoxTexts::kSaveCatalogueQuestion},
                        .ended = true};
    QTest::newRow("saved by a spreadsheet: asked, No writes nothing")
        << CatalogueRow{.before = before,
                        .other = Other::Replace,
                        .otherBytes = theirs,
                        .when = When::AfterReading,
                        .answers = {yes, no},
                        .messages = {BoxTexts::kSaveCatalogueQuestion, kChangedCatalogue},
                        .after = theirs};
    // The one row that ends after a second question, and so the one that reaches the backup check
    // at the end of catalogue().
    QTest::newRow("saved by a spreadsheet: asked, Yes replaces it (kept as the backup)")
        << CatalogueRow{.before = before,
                        .other = Other::Replace,
                        .otherBytes = theirs,
                        .when = When::AfterReading,
                        .answers = {yes, yes},
                        .messages = {BoxTexts::kSaveCatalogueQuestion, kChangedCatalogue},
                        .ended = true};
    // The file is still as it was read when the save question appears, so the second question
    // shows that the comparison is made after the first answer.
    QTest::newRow("saved in place while the question stood: asked")
        << CatalogueRow{.before = before,
                        .other = Other::Rewrite,
                        .otherBytes = theirs,
                        .when = When::WhileAsked,
                        .answers = {yes, no},
                        .messages = {BoxTexts::kSaveCatalogueQuestion, kChangedCatalogue},
                        .after = theirs};
    // The first Yes finds theirs and asks. While that question stands the file becomes again, so
    // the second Yes covers a version that no longer exists and the question must return. The
    // final No leaves again in place.
    QTest::newRow("changed again while asked: asked again")
        << CatalogueRow{.before = before,
                        .other = Other::Replace,
                        .otherBytes = theirs,
                        .when = When::AfterReading,
                        .again = again,
                        .answers = {yes, yes, no},
                        .messages = {BoxTexts::kSaveCatalogueQuestion, kChangedCatalogue, kChangedCatalogue},
                        .after = again};
    // With the file gone there is no other content to lose, so the table is written as a new file.
    QTest::newRow("deleted meanwhile: saved without a question")
        << CatalogueRow{.before = before,
                        .other = Other::Delete,
                        .when = When::AfterReading,
                        .answers = {yes},
                        .messages = {BoxTexts::kSaveCatalogueQuestion},
                        .ended = true};
    // Replace leaves the content equal to what the screen read, so a changed file alone must not
    // raise the question; the bytes decide.
    QTest::newRow("saved again with the same bytes: saved without a question")
        << CatalogueRow{.before = before,
                        .other = Other::Replace,
                        .otherBytes = before,
                        .when = When::AfterReading,
                        .answers = {yes},
                        .messages = {BoxTexts::kSaveCatalogueQuestion},
                        .ended = true};
    // The absence of a file counts as what the screen read, so a file that appears later is a
    // change like the others.
    QTest::newRow("none when the screen opened, one made since: asked")
        << CatalogueRow{.before = std::nullopt,
                        .other = Other::Replace,
                        .otherBytes = theirs,
                        .when = When::AfterReading,
                        .answers = {yes, no},
                        .messages = {BoxTexts::kSaveCatalogueQuestion, kChangedCatalogue},
                        .after = theirs};
}

void tst_ChangedFiles::catalogue() {
    QFETCH(CatalogueRow, row);

    program().makeDataFolder();
    if (row.before) {
        CHECKED(TestProgram::writeSettled(program().basePath(), *row.before));
    }
    const auto change = [&] { otherProgram(row.other, program().basePath(), row.otherBytes); };
    // Dereferences again, so it may run only for a row that sets it; the loop below attaches it
    // under that condition.
    const auto changeAgain = [&] { OtherProgram::rewrite(program().basePath(), *row.again); };
    // Box 0 is the save question and box 1 the first question about a changed file. For the row
    // that changes again, the answers yes, yes, no are queued and changeAgain goes with the second
    // one.
    for (qsizetype i = 0; i < row.answers.size(); ++i) {
        std::function<void()> meanwhile;
        if (i == 0 && row.when == When::WhileAsked) {
            meanwhile = change;
        } else if (i == 1 && row.again) {
            meanwhile = changeAgain;
        }
        boxes().answer(row.answers[i], meanwhile);
    }

    screens().start();
    click(screens(), Screen::Cover, QStringLiteral("cmdToroku"));
    // One change of the screen's own: Rose0101's first element (the record is added to an empty catalogue).
    control<QLineEdit>(screens(), Screen::BaseAdd, QStringLiteral("txtBaseData_0"))
        ->setText(QStringLiteral("Rose0101"));
    control<QLineEdit>(screens(), Screen::BaseAdd, QStringLiteral("txtBaseData_1"))
        ->setText(QStringLiteral("ours"));
    click(screens(), Screen::BaseAdd, QStringLiteral("cmdAdd"));
    // What the screen's table should come to: r1 becomes ours and Cite0903 stays, or Rose0101
    // stands alone when there was no catalogue. Musk0303 is in neither, so a save over theirs does
    // drop it.
    const QByteArray ours =
        !row.before ? catalogueBytes({"Rose0101|ours"}) : catalogueBytes({"Rose0101|ours", "Cite0903|c1"});
    // Comes after the screen's own edit and before "Save and End", so both sides have changes when
    // the save begins.
    if (row.when == When::AfterReading) {
        CHECKED(change());
    }
    click(screens(), Screen::BaseAdd, QStringLiteral("cmdExit"));

    CHECKED(Checks::compareTexts(boxes().texts(), row.messages));
    QCOMPARE(boxes().pending(), 0);
    for (const Desktop::MessageBoxRequest& box : boxes().boxes()) {
        if (box.text == kChangedCatalogue) {
            // The button that writes nothing is the default.
            QCOMPARE(box.style, (Desktop::BoxStyle{Desktop::Buttons::YesNo, Desktop::Icon::Exclamation,
                                                   Desktop::DefaultButton::Second}));
            QCOMPARE(box.title, QStringLiteral("ベースデータ保存"));
        }
    }
    // No value in after stands for the screen's table, which means the save went through;
    // otherwise the file must hold the other program's bytes untouched.
    QCOMPARE(program().readBase(), row.after.value_or(ours));
    QCOMPARE(ending().count(), row.ended ? 1 : 0);
    if (!row.ended) {
        QVERIFY(screens().isVisible(Screen::BaseAdd));  // as it was, its changes kept
        QCOMPARE(control<QLineEdit>(screens(), Screen::BaseAdd, QStringLiteral("txtBaseData_1"))->text(),
                 QStringLiteral("ours"));
    }
    if (row.ended && row.answers.size() > 1) {
        // The other program's catalogue, replaced on the user's word, is the newest backup.
        const QStringList copies = Storage::Backup::copiesOf(program().basePath());
        // last() must not be called on an empty list, so this check has to come before it.
        QVERIFY(!copies.isEmpty());
        QFile copy(QDir(Storage::Backup::folderFor(program().basePath())).filePath(copies.last()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), row.otherBytes);
    }
}

// The test class is declared in this .cpp, so its moc output has to be included after it; without
// that the Q_OBJECT members have no definitions and the program does not link.
QTEST_MAIN(tst_ChangedFiles)
#include "tst_changed_files.moc"
