// Data files that another editor saved as UTF-8: never read as mojibake, converted
// to code page 932 with CR LF when the user agrees (the original kept as a backup),
// left untouched when they do not.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/storage/Backup.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace Module1;

namespace {

// The answer to the conversion question; none where no question is asked.
using Answer = std::optional<bool>;

const QByteArray kMark("\xEF\xBB\xBF");

// The full text of a refused reading. convertOrLeave compares it character for character, line
// break included, so a change of wording in the program has to be made here too.
QString declined(const QString& file) {
    return QStringLiteral(
               "[%1] を読み込めません。UTF-8 のファイルは、変換しないと文字化けするため開きません。\n"
               "ファイルは変更していません。")
        .arg(file);
}

// Gives the bytes of the one backup. Any other count comes back as a text such as "<0 copies>", so
// the comparison in convertOrLeave fails and shows how many there were.
QByteArray backupOf(const QString& path) {
    const QStringList copies = Storage::Backup::copiesOf(path);
    if (copies.size() != 1) {
        return QByteArray("<%1 copies>").replace("%1", QByteArray::number(copies.size()));
    }
    QFile file(QDir(Storage::Backup::folderFor(path)).filePath(copies.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_Utf8Files : public DataFixture {
    Q_OBJECT
  private slots:
    void convertOrLeave_data();
    void convertOrLeave();
    void appendToAFileTurnedUtf8();
};

void tst_Utf8Files::convertOrLeave_data() {
    QTest::addColumn<QString>("reader");    // register | picking | samples
    QTest::addColumn<QByteArray>("bytes");  // the file as the other editor saved it
    QTest::addColumn<Answer>("answer");     // to the question; none: no question is asked
    QTest::addColumn<QString>("message");   // of a reading that fails; empty: it reads
    QTest::addColumn<QByteArray>("after");  // the file afterwards
    QTest::addColumn<QString>("first");     // the first record's element 1, or the first sample's name

    const QString base = QStringLiteral("VBdata\\ベース情報.txt");
    const QString samples = QStringLiteral("VBdata\\試作処方.txt");
    // The second line has two fields only, and its converted form below has two as well:
    // conversion changes the encoding and the line ends but does not fill up short lines.
    const QByteArray catalogueLf = "\"Rose0101\",\"ローズ\",\"\",\"\",\"\",\"\"\n\"Cite0903\",\"シトラス\"\n";
    const QByteArray catalogueSjis =
        TestProgram::sjisLines({R"("Rose0101","ローズ","","","","")", R"("Cite0903","シトラス")"});
    const QByteArray samplesCrLf = "\"春の試作\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"\r\n";
    const QByteArray samplesSjis = TestProgram::sjisLines({R"("春の試作","Rose0101","","","","","")"});
    const Answer ok = true;
    const Answer cancel = false;
    // Holds no value, which differs from Cancel: a row with cancel requires that the question is
    // asked, a row with none requires that the first reading settles it.
    const Answer none;

    QTest::newRow("register: UTF-8 with LF, OK")
        << "register" << catalogueLf << ok << QString() << catalogueSjis << "ローズ";
    QTest::newRow("register: UTF-8 with a mark, OK")
        << "register" << kMark + catalogueLf << ok << QString() << catalogueSjis << "ローズ";
    QTest::newRow("register: UTF-8, Cancel")
        << "register" << catalogueLf << cancel << declined(base) << catalogueLf << QString();
    // The picking list is sorted by code, so its first entry is Cite0903, the second line of the
    // file; the register rows expect Rose0101 because they keep file order.
    QTest::newRow("picking: UTF-8 with a mark, OK")
        << "picking" << kMark + catalogueLf << ok << QString() << catalogueSjis << "シトラス";
    QTest::newRow("picking: UTF-8 with a mark, Cancel")
        << "picking" << kMark + catalogueLf << cancel << declined(base) << kMark + catalogueLf << QString();
    QTest::newRow("samples: UTF-8, OK")
        << "samples" << samplesCrLf << ok << QString() << samplesSjis << "春の試作";
    QTest::newRow("samples: UTF-8 with a mark, OK")
        << "samples" << kMark + samplesCrLf << ok << QString() << samplesSjis << "春の試作";
    QTest::newRow("samples: UTF-8 with a mark, Cancel")
        << "samples" << kMark + samplesCrLf << cancel << declined(samples) << kMark + samplesCrLf
        << QString();
    QTest::newRow("characters code page 932 cannot hold are named, nothing is written")
        << "register" << QByteArray("\"Rose0101\",\"Rose ♥\"\n\"Cafe0202\",\"café ♥\"\n") << ok
        << QStringLiteral(
               "[%1] を変換できません。次の文字は Shift_JIS（コードページ 932）で表せません: "
               "“♥” (U+2665)（1 行目）、“é” (U+00E9)（2 行目）\nファイルは変更していません。")
               .arg(base)
        << QByteArray("\"Rose0101\",\"Rose ♥\"\n\"Cafe0202\",\"café ♥\"\n") << QString();
    QTest::newRow("a mark on ASCII text still asks, and goes")
        << "register" << kMark + "\"Rose0101\",\"Rose\"\r\n"
        << ok << QString() << QByteArray("\"Rose0101\",\"Rose\"\r\n") << "Rose";
    // The lone LF must survive too: a file that needs no conversion is not rewritten just for its
    // line ends.
    QTest::newRow("ASCII without a mark is the same in both: not asked")
        << "register" << QByteArray("\"Rose0101\",\"Rose\"\n") << none << QString()
        << QByteArray("\"Rose0101\",\"Rose\"\n") << "Rose";
    // The byte FF cannot occur in UTF-8 and stands on the second line, the one the message names.
    // The reading fails at once, without a question.
    QTest::newRow("a mark on what is not UTF-8: unreadable")
        << "register" << kMark + "\"Rose0101\"\r\n\"Bad\xFF\"\r\n"
        << none
        << QStringLiteral(
               "[%1] を読み込めません。UTF-8 の印（BOM）がありますが、2 行目が UTF-8 として読めません。\n"
               "ファイルは変更していません。")
               .arg(base)
        << kMark + "\"Rose0101\"\r\n\"Bad\xFF\"\r\n"
        << QString();
}

void tst_Utf8Files::convertOrLeave() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, bytes);
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(QByteArray, after);
    QFETCH(QString, first);

    const bool catalogue = reader != u"samples";
    const QString path = catalogue ? program().basePath() : program().samplePath();
    catalogue ? program().writeBase(bytes) : program().writeSamples(bytes);

    // Brings the three readers to one result type. The samples are read by looking up an empty
    // name: not finding it still means the file was read, so every status but Unreadable and
    // NeedsAnswer counts as Loaded.
    const auto readIt = [&](const Consent& consent) {
        if (reader == u"register") {
            return objects().catalogue.loadForRegister(consent);
        }
        if (reader == u"picking") {
            return objects().catalogue.loadForPicking(consent);
        }
        const SampleLookup found = objects().samples.LoadSampleData(QString(), consent);
        const FileRead::Status status =
            found.status == SampleLookup::Status::Unreadable    ? FileRead::Status::Failed
            : found.status == SampleLookup::Status::NeedsAnswer ? FileRead::Status::NeedsAnswer
                                                                : FileRead::Status::Loaded;
        return FileRead{status, found.message, found.ask};
    };

    FileRead read = readIt({});
    // Tests whether there is an answer, not whether it is yes, so the Cancel rows come through
    // here as well.
    if (answer) {
        // Asked first, with nothing read and nothing changed.
        QCOMPARE(read.status, FileRead::Status::NeedsAnswer);
        QCOMPARE(read.ask, (Ask{Question::ConvertFromUtf8,
                                catalogue ? QStringLiteral("VBdata\\ベース情報.txt")
                                          : QStringLiteral("VBdata\\試作処方.txt"),
                                bytes.startsWith(kMark)}));
        QCOMPARE(catalogue ? program().readBase() : program().readSamples(), bytes);
        read = readIt(Consent::with(Question::ConvertFromUtf8, *answer));
    }
    QCOMPARE(read.message, message);
    QCOMPARE(read.status, message.isEmpty() ? FileRead::Status::Loaded : FileRead::Status::Failed);
    QCOMPARE(catalogue ? program().readBase() : program().readSamples(), after);
    // An empty optional does not equal true, so a plain ASCII file that reads without a question
    // counts as not converted and must have no backup.
    const bool converted = message.isEmpty() && answer == true;
    if (converted) {
        QCOMPARE(backupOf(path), bytes);  // the original, byte for byte
    } else {
        QVERIFY(Storage::Backup::copiesOf(path).isEmpty());
    }
    if (message.isEmpty()) {
        // BaseData takes the element first and the entry second: (2, 1) is the name in the first
        // entry.
        QCOMPARE(reader == u"register"  ? objects().catalogue.forRegister()->BaseData(2, 1)
                 : reader == u"picking" ? objects().catalogue.forPicking()->BaseData(2, 1)
                                        : objects().samples.SampleData(kRecipeNameCell, 1),
                 first);
    } else if (!catalogue) {
        // Neither saved to nor rewritten from a table that does not hold the file's samples.
        QString refusal;
        // Cancel is passed again here, and the save has to be refused: Shift_JIS lines added to a
        // UTF-8 file would turn into mojibake.
        QVERIFY(!written(objects().samples.save(QStringLiteral("New"), Blend(),
                                                Consent::with(Question::ConvertFromUtf8, false)),
                         &refusal));
        QVERIFY(!written(
            objects().samples.remove(QStringLiteral("New"), Consent::with(Question::ConvertFromUtf8, false)),
            &refusal));
        QCOMPARE(program().readSamples(), after);
    }
}

// The order matters: the samples are loaded while the file is still code page 932, and only then
// is the file replaced, so save has to notice the change on disk by itself.
void tst_Utf8Files::appendToAFileTurnedUtf8() {
    program().writeSamples(TestProgram::sjisLines({R"("春の試作","Rose0101","","","","","")"}));
    QCOMPARE(objects().samples.LoadSampleData(QString()), kSampleNotFound);
    // Saved in UTF-8 by another editor while the program runs: the table is not read again.
    const QByteArray utf8 = QByteArray(4000, ' ') +
                            "\r\n\"春の試作\",\"Rose0101\",\"\",\"\",\"\",\"\",\"\"\r\n" +
                            QByteArray(5000, 'x') + "\r\n\"夏の試作\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    program().writeSamples(utf8);
    Blend blend;
    blend.slot(1).code = QStringLiteral("Cite0903");
    QString message;
    // No consent is given and none is asked for: the append fails outright, and the message sends
    // the user to a restart, where loading can offer the conversion.
    QVERIFY(!written(objects().samples.save(QStringLiteral("秋の試作"), blend), &message));
    QCOMPARE(message,
             QStringLiteral("[VBdata\\試作処方.txt] に保存できません。ファイルがほかのプログラムで UTF-8 "
                            "に変えられています。Shift_JIS の行を書き足すと文字化けするため、書き込みません。"
                            "プログラムを起動し直すと、変換できます。\nファイルは元のままです。"));
    QCOMPARE(program().readSamples(), utf8);
}

QTEST_GUILESS_MAIN(tst_Utf8Files)
#include "tst_utf8files.moc"
