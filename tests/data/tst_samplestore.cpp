// The sample file and table: reading and looking up, saving and deleting (the file
// and the table together or neither), and their failures.
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/storage/Backup.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Module1;

using Rows = QList<QStringList>;  // the seven cells of each row

namespace {

// Copies the table as it stands in memory, without a lookup or a read of the file. Table rows
// count from 1, so the loop runs up to and including rowCount(), and table row 1 becomes rows[0].
Rows tableRows(const SampleStore& samples) {
    Rows rows;
    for (int row = 1; row <= samples.rowCount(); ++row) {
        const SampleRow cells = samples.table().row(row);
        rows.append(QStringList(cells.begin(), cells.end()));
    }
    return rows;
}

// Builds an expected row of the name and kSlotCount codes. value() gives an empty string past the
// end of the list, so short lists are padded: sample("Rose", {"", "Cite0903"}) is Rose, an empty
// cell, Cite0903 and four more empty cells.
QStringList sample(const QString& name, const QStringList& codes = {}) {
    QStringList row{name};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        row.append(codes.value(slot));
    }
    return row;
}

QByteArray fixture(const QString& name) {
    return TestProgram::fixture(name);
}

// Slots count from 1 and the list from 0, so codes[0] goes to slot 1. Codes left out become empty
// strings, which the store writes as empty quoted cells.
Blend blendOf(const QStringList& codes) {
    Blend blend;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        blend.slot(slot).code = codes.value(slot - 1);
    }
    return blend;
}

// Read during static initialisation, before main runs. kThreeRows has to describe the same file in
// the same order, because the tests pair line n of kThree with kThreeRows[n].
const QByteArray kThree = fixture(QStringLiteral("samples_three.txt"));
const Rows kThreeRows{sample("Rose", {"", "Cite0903"}), sample("春の庭", {"香料0502", "Zeta0101"}),
                      sample("Rose Absolute", {"Alfa0202", "", "", "", "", "Cite0903"})};

}  // namespace

// Lets SampleLookup travel in a QVariant, which is how load_data stores its result column and
// QFETCH gets it back. It has to stand outside any namespace.
Q_DECLARE_METATYPE(Module1::SampleLookup)

class tst_SampleStore : public DataFixture {
    Q_OBJECT
    SampleStore& samples() { return objects().samples; }
    // This member hides the free function of the same name, so the leading :: is needed to reach
    // it. Tests that look at a second store call the free one directly.
    Rows tableRows() { return ::tableRows(samples()); }
    // Prints the store's message when a save fails, since the QVERIFY around it would only report
    // false. No Consent is passed, so the tests using it see to it that the data folder exists
    // first.
    bool save(const QString& name, const QStringList& codes) {
        QString message;
        const bool done = written(samples().save(name, blendOf(codes)), &message);
        if (!done) {
            qWarning("%s", qPrintable(message));
        }
        return done;
    }
    bool deleteSample(const QString& name, QString* message) {
        return written(samples().remove(name), message);
    }
    // Looks a name up, reading the file first when the table does not already serve it. Tests that
    // only want the table loaded pass an empty name, which matches no row and gives
    // kSampleNotFound.
    SampleLookup LoadSampleData(const QString& name) { return samples().LoadSampleData(name); }

  private slots:
    // Qt Test does not run a function ending in _data as a test: it fills a table, and the
    // function without the suffix then runs once for each row of it.
    void load_data();
    void load();
    void emptyFileIsReadAgain();
    void presentTableFollowsTheFile();
    void saveAppendsInOrder();
    void appendEndsAHandEditedLastLine_data();
    void appendEndsAHandEditedLastLine();
    void remove_data();
    void remove();
    void rewriteDropsEveryLineOfTheName();
    void addedRowsAmongReadOnes();
    void noDataFolder_data();
    void noDataFolder();
    void undecodableFile();
    void refusesUnstorableName();
    void rewriteOntoAFolder();
    void hundredThousandRows();
};

void tst_SampleStore::load_data() {
    QTest::addColumn<QByteArray>("bytes");  // a null array: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<SampleLookup>("result");
    QTest::addColumn<Rows>("rows");  // an empty list with no file: the table stays absent

    QTest::newRow("no file") << QByteArray() << "Rose" << kNoSampleFile << Rows{};
    QTest::newRow("no file, empty name") << QByteArray() << "" << kNoSampleFile << Rows{};
    // The 34 bytes are the line as the store writes it: 6 for the quoted name, 3 for a comma and
    // an empty cell, 11 for a comma and the quoted code, 12 for four more empty cells, and 2 for
    // CR LF.
    QTest::newRow("Rose, 34 bytes") << fixture("sample_rose.txt") << "Rose" << SampleLookup::found(1)
                                    << Rows{sample("Rose", {"", "Cite0903"})};
    QTest::newRow("second of three") << kThree << "春の庭" << SampleLookup::found(2) << kThreeRows;
    QTest::newRow("empty name") << kThree << "" << kSampleNotFound << kThreeRows;
    QTest::newRow("letter case counts") << kThree << "rose" << kSampleNotFound << kThreeRows;
    QTest::newRow("blanks count") << kThree << "Rose " << kSampleNotFound << kThreeRows;
    // Quotes are optional when reading, and a line with fewer than seven pieces is filled up with
    // empty cells.
    QTest::newRow("two unquoted pieces") << QByteArray("Iris,Cite0903\r\n") << "Iris"
                                         << SampleLookup::found(1) << Rows{sample("Iris", {"Cite0903"})};
    QTest::newRow("ten pieces keep seven")
        << QByteArray("a,b,c,d,e,f,g,h,i,j\r\n") << "a" << SampleLookup::found(1)
        << Rows{sample("a", {"b", "c", "d", "e", "f", "g"})};
    QTest::newRow("an empty line is an all-empty row")
        << QByteArray("\r\n\"B\",\"x\"\r\n") << "B" << SampleLookup::found(2)
        << Rows{sample(""), sample("B", {"x"})};
    // Quotes do not protect a comma. Without its quotes the line is ab, then a blank and c, then
    // d, so the comma between c and d splits them and the blank before c stays in its cell.
    QTest::newRow("quotes dropped wherever they stand, commas always split, blanks kept")
        << QByteArray("\"a\"b\", \"c,d\"\r\n") << "ab" << SampleLookup::found(1)
        << Rows{sample("ab", {" c", "d"})};
    QTest::newRow("last line without CR LF")
        << QByteArray("\"A\"\r\n\"B\",\"1\"") << "B" << SampleLookup::found(2)
        << Rows{sample("A"), sample("B", {"1"})};
    // A cell is read as a span of the text inside its quotes; one with a quote
    // inside is a string of its own, and the cells after it spans again.
    QTest::newRow("a quote inside the name and a code")
        << QByteArray(R"("Ro"se","Ci"te0903","Zeta0101")") << "Rose" << SampleLookup::found(1)
        << Rows{sample("Rose", {"Cite0903", "Zeta0101"})};
    // Splitting at the commas gives six pieces: "N", two quotes, nothing, four quotes, one quote,
    // and x. The middle four are empty once their quotes are gone, so x lands in the fifth code.
    QTest::newRow("empty cells, quoted, unquoted and quotes only")
        << QByteArray(R"("N","",,"""",",x)") << "N" << SampleLookup::found(1)
        << Rows{sample("N", {"", "", "", "", "x"})};
    // The eighth cell has a quote inside and is dropped all the same. It must not upset the line
    // after it, so the lookup is for B in row 2.
    QTest::newRow("eight quoted cells keep seven")
        << QByteArray("\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"i\"\r\n\"B\"\r\n") << "B"
        << SampleLookup::found(2) << Rows{sample("a", {"b", "c", "d", "e", "f", "g"}), sample("B")};
    QTest::newRow("a comma last, no line end")
        << QByteArray("\"A\",") << "A" << SampleLookup::found(1) << Rows{sample("A")};
    // CR LF counts as one line end, but LF CR as two. The LF ends D, the CR ends an empty line,
    // and so E is row 6 and not row 5.
    QTest::newRow("CR, LF, CR LF and LF CR end lines")
        << QByteArray("\"A\"\r\"B\"\n\"C\"\r\n\"D\"\n\r\"E\"") << "E" << SampleLookup::found(6)
        << Rows{sample("A"), sample("B"), sample("C"), sample("D"), sample(""), sample("E")};
    QTest::newRow("CR CR LF: an empty line between")
        << QByteArray("\"A\"\r\r\n\"B\"\r\n") << "B" << SampleLookup::found(3)
        << Rows{sample("A"), sample(""), sample("B")};
    // The last line end closes the empty third line and does not open a fourth, so there are three
    // rows.
    QTest::newRow("blank and empty lines are rows, the last one too")
        << QByteArray(" \t\r\n\"B\"\r\n\r\n") << "B" << SampleLookup::found(2)
        << Rows{sample(" \t"), sample("B"), sample("")};
    // The row is there and its name is empty, yet looking up the empty name still does not find
    // it.
    QTest::newRow("a line end alone is an empty row")
        << QByteArray("\r\n") << "" << kSampleNotFound << Rows{sample("")};
}

void tst_SampleStore::load() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(SampleLookup, result);
    QFETCH(Rows, rows);
    if (!bytes.isNull()) {
        program().writeSamples(bytes);
    }
    // The lookup has to come first: it is what reads the file, and the two checks after it look
    // only at the table in memory.
    QCOMPARE(LoadSampleData(name), result);
    QCOMPARE(samples().present(), result != kNoSampleFile);
    QCOMPARE(tableRows(), rows);
}

// A file of no bytes is not the same as no file: the lookup answers kSampleNotFound and not
// kNoSampleFile. The table does not count as present after it, and samples written to the file
// later are found.
void tst_SampleStore::emptyFileIsReadAgain() {
    program().writeSamples("");
    QCOMPARE(LoadSampleData(QString()), kSampleNotFound);
    QCOMPARE(LoadSampleData(QStringLiteral("Rose")), kSampleNotFound);
    QVERIFY(!samples().present());
    program().writeSamples(fixture(QStringLiteral("sample_rose.txt")));
    QCOMPARE(LoadSampleData(QStringLiteral("Rose")), SampleLookup::found(1));
    QVERIFY(samples().present());
}

void tst_SampleStore::presentTableFollowsTheFile() {
    program().writeSamples(kThree);
    QCOMPARE(LoadSampleData(QString()), kSampleNotFound);
    QCOMPARE(LoadSampleData(QStringLiteral("Rose Absolute")),
             SampleLookup::found(3));  // the file as read: the table serves
    program().writeSamples(fixture(QStringLiteral("sample_rose.txt")));
    QCOMPARE(LoadSampleData(QStringLiteral("Rose Absolute")), kSampleNotFound);  // written since: read again
    QCOMPARE(tableRows(), Rows{sample("Rose", {"", "Cite0903"})});
}

void tst_SampleStore::saveAppendsInOrder() {
    program().makeDataFolder();
    QCOMPARE(LoadSampleData(QStringLiteral("Rose")), kNoSampleFile);  // the recipe-name check
    // There is no sample file yet, so this first save creates it. The bytes must equal the fixture
    // exactly, quotes, empty cells and line end included.
    QVERIFY(save(QStringLiteral("Rose"), {"", "Cite0903"}));
    QCOMPARE(program().readSamples(), fixture(QStringLiteral("sample_rose.txt")));
    QVERIFY(save(QStringLiteral("春の庭"), {"香料0502", "Zeta0101"}));
    QVERIFY(save(QStringLiteral("Rose Absolute"), {"Alfa0202", "", "", "", "", "Cite0903"}));
    QCOMPARE(program().readSamples(), kThree);
    QCOMPARE(tableRows(), kThreeRows);
    QVERIFY(Storage::Backup::copiesOf(program().samplePath()).isEmpty());  // appending replaces nothing
}

// The new line must not run on from the text before it. A last line without an end gets CR LF, a
// lone CR gets the LF it lacks, and an empty file gets nothing.
void tst_SampleStore::appendEndsAHandEditedLastLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray line("\"New\",\"A\",\"\",\"\",\"\",\"\",\"\"\r\n");
    QTest::newRow("no line end") << QByteArray(R"("Old","X")") << QByteArray("\"Old\",\"X\"\r\n") + line;
    QTest::newRow("CR only") << QByteArray("\"Old\"\r") << QByteArray("\"Old\"\r\n") + line;
    // Here a whole CR LF follows the LF, so a later read finds an empty row between Old and New.
    QTest::newRow("LF only stays as it is") << QByteArray("\"Old\"\n") << QByteArray("\"Old\"\n\r\n") + line;
    // A file shorter than the two bytes of a line end, which a check of the last two bytes has to
    // cope with.
    QTest::newRow("one byte") << QByteArray("x") << QByteArray("x\r\n") + line;
    QTest::newRow("empty file") << QByteArray("") << line;
    QTest::newRow("no file") << QByteArray() << line;
}

void tst_SampleStore::appendEndsAHandEditedLastLine() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    program().makeDataFolder();
    // A null array means no file, while an empty one still writes a file of no bytes. Comparing
    // with == would not tell them apart.
    if (!before.isNull()) {
        program().writeSamples(before);
    }
    QString message;
    // Nothing is looked up beforehand, so the save itself has to bring the file's rows into the
    // table before the new one goes last.
    QVERIFY2(written(samples().save(QStringLiteral("New"), blendOf({"A"})), &message), qPrintable(message));
    QCOMPARE(program().readSamples(), after);
    QCOMPARE(tableRows().constLast(), sample("New", {"A"}));
}

void tst_SampleStore::remove_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Rows>("rows");

    // Splitting at LF leaves the CR on each piece and takes the LF away, hence the '\n' added back
    // below. As the file ends in a line end, three lines give a fourth, empty piece.
    const QList<QByteArray> lines = kThree.split('\n');
    QTest::newRow("middle of three") << kThree << "春の庭" << lines[0] + '\n' + lines[2] + '\n'
                                     << Rows{kThreeRows[0], kThreeRows[2]};
    // Deleting the last sample leaves a file of no bytes, and the table is empty but present.
    QTest::newRow("the only sample") << fixture("sample_rose.txt") << "Rose" << QByteArray("") << Rows{};
    // A rewrite writes out the whole table, so the lines that stay are brought into the program's
    // form too: two bare pieces become seven quoted cells.
    QTest::newRow("hand-edited lines are written as the program writes them")
        << QByteArray("Iris,Cite0903\r\nGone\r\n") << "Gone"
        << QByteArray("\"Iris\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n")
        << Rows{sample("Iris", {"Cite0903"})};
    QTest::newRow("cells with a quote inside move up and are written without it")
        << QByteArray("\"Iri\"s\",\"A\"\r\n\"Gone\"\r\n\"Ro\"se\",\"B\"\"\r\n") << "Gone"
        << QByteArray(
               "\"Iris\",\"A\",\"\",\"\",\"\",\"\",\"\"\r\n\"Rose\",\"B\",\"\",\"\",\"\",\"\",\"\"\r\n")
        << Rows{sample("Iris", {"A"}), sample("Rose", {"B"})};
}

void tst_SampleStore::remove() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    QFETCH(Rows, rows);
    program().writeSamples(bytes);
    QString message;
    // Deletes without a lookup before it, so remove has to read the file itself to know which rows
    // to keep.
    QVERIFY2(deleteSample(name, &message), qPrintable(message));
    QCOMPARE(program().readSamples(), after);
    QCOMPARE(tableRows(), rows);
    QVERIFY(samples().present());
    // The old file was kept as a copy before it was replaced.
    const QStringList copies = Storage::Backup::copiesOf(program().samplePath());
    // One rewrite makes one copy, and it must hold the old bytes as they were, not the rows
    // written out again.
    QCOMPARE(copies.size(), 1);
    QFile copy(QDir(Storage::Backup::folderFor(program().samplePath())).filePath(copies[0]));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
    // A table left with no row is still present: the file it was written to is not read again.
    QCOMPARE(LoadSampleData(name), kSampleNotFound);
    QVERIFY(samples().present());
    QCOMPARE(tableRows(), rows);
}

void tst_SampleStore::rewriteDropsEveryLineOfTheName() {
    program().writeSamples(TestProgram::sjisLines({R"("Twin","A")", R"("Other")", R"("Twin","B")"}));
    QString message;
    QVERIFY(deleteSample(QStringLiteral("Twin"), &message));
    QCOMPARE(program().readSamples(), QByteArray("\"Other\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    // The table loses them all too: no row of it is left to offer, or to write back.
    QCOMPARE(tableRows(), (Rows{sample("Other")}));
    QCOMPARE(LoadSampleData(QStringLiteral("Twin")), kSampleNotFound);
    QVERIFY(deleteSample(QStringLiteral("Other"), &message));
    QCOMPARE(program().readSamples(), QByteArray());
}

// The rows read are spans of the file's text, the rows added strings of their own:
// deleting either kind moves the rows behind it up, whichever kind they are.
void tst_SampleStore::addedRowsAmongReadOnes() {
    program().writeSamples(kThree);
    QCOMPARE(LoadSampleData(QString()), kSampleNotFound);
    // The table now goes from Rose, 春の庭, Rose Absolute to New in row 4 and Newer in row 5.
    // Deleting New moves Newer to 4, deleting Rose moves it to 3, and Newest is then saved as row
    // 4.
    QVERIFY(save(QStringLiteral("New"), {"Alfa0202"}));
    QVERIFY(save(QStringLiteral("Newer"), {"", "Zeta0101"}));
    QString message;
    QVERIFY2(deleteSample(QStringLiteral("New"), &message), qPrintable(message));
    QVERIFY2(deleteSample(QStringLiteral("Rose"), &message), qPrintable(message));
    const Rows rows{kThreeRows[1], kThreeRows[2], sample("Newer", {"", "Zeta0101"})};
    QCOMPARE(tableRows(), rows);
    QCOMPARE(LoadSampleData(QStringLiteral("Newer")), SampleLookup::found(3));
    QVERIFY(save(QStringLiteral("Newest"), {"Cite0903"}));
    const QList<QByteArray> lines = kThree.split('\n');
    QCOMPARE(program().readSamples(), lines[1] + '\n' + lines[2] + '\n' +
                                          "\"Newer\",\"\",\"Zeta0101\",\"\",\"\",\"\",\"\"\r\n"
                                          "\"Newest\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n");
    // A second store on the same folder starts with no table, so what it finds comes from the file
    // alone and must match the rows the first store holds in memory.
    SampleStore next(objects().folder);  // the next run of the program
    QCOMPARE(next.LoadSampleData(QStringLiteral("Newest")), SampleLookup::found(4));
    QCOMPARE(::tableRows(next), rows + Rows{sample("Newest", {"Cite0903"})});
}

// No data folder: a save or a delete asks first, making nothing; declined, it writes
// nothing and the table stays as it was; agreed, the folder is made and the file written.
void tst_SampleStore::noDataFolder_data() {
    QTest::addColumn<bool>("remove");  // a delete rather than a save
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

void tst_SampleStore::noDataFolder() {
    QFETCH(bool, remove);
    QCOMPARE(LoadSampleData(QStringLiteral("Rose")), kNoSampleFile);
    // One lambda for both operations, so that asking, declining and agreeing are checked alike.
    // The three calls build on each other: the later ones count on the earlier ones having made no
    // folder.
    const auto write = [&](const Consent& consent) {
        return remove ? samples().remove(QStringLiteral("Rose"), consent)
                      : samples().save(QStringLiteral("Rose"), blendOf({"Cite0903"}), consent);
    };
    const WriteResult asking = write({});
    QCOMPARE(asking.status, WriteStatus::NeedsAnswer);
    QCOMPARE(asking.ask, (Ask{Question::MakeDataFolder, QDir::toNativeSeparators(program().dataFolder())}));
    QVERIFY(!QFileInfo::exists(program().dataFolder()));

    // Declining is the user's choice and not a failure, so it has a status of its own and no
    // message to show.
    const WriteResult declined = write(Consent::with(Question::MakeDataFolder, false));
    QCOMPARE(declined.status, WriteStatus::Declined);
    QVERIFY(declined.message.isEmpty());
    QVERIFY(!QFileInfo::exists(program().dataFolder()));
    QVERIFY(!samples().present());

    QVERIFY(write(Consent::with(Question::MakeDataFolder, true)).written());
    // An agreed delete writes a file too, though there was none and no such sample: it is empty,
    // as after deleting the last sample.
    QCOMPARE(program().readSamples(),
             remove ? QByteArray("") : QByteArray("\"Rose\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    QCOMPARE(tableRows(), remove ? Rows{} : Rows{sample("Rose", {"Cite0903"})});
}

void tst_SampleStore::undecodableFile() {
    const QByteArray bytes = QByteArray("\"Rose\"\r\n\"Bad\x81\"\r\n");
    program().writeSamples(bytes);
    const SampleLookup found = LoadSampleData(QStringLiteral("Rose"));
    QCOMPARE(found.status, SampleLookup::Status::Unreadable);
    QCOMPARE(found.message,
             QStringLiteral("[VBdata\\試作処方.txt] を読み込めません。2 行目に Shift_JIS（コードページ 932）"
                            "として読めない文字があります。\nファイルは変更していません。"));
    QVERIFY(!samples().present());

    // Neither saved to nor rewritten from a table that does not hold the file's samples.
    QString message;
    QVERIFY(!written(samples().save(QStringLiteral("New"), blendOf({"A"})), &message));
    QCOMPARE(message, found.message);
    QVERIFY(!written(samples().remove(QStringLiteral("Rose")), &message));
    QCOMPARE(message, QStringLiteral(
                          "[VBdata\\試作処方.txt] を書き換えられません。ファイルを読み込めなかったため、"
                          "どの試作処方が入っているかわかりません。\n元のファイルはそのまま残っています。"));
    QCOMPARE(program().readSamples(), bytes);
    QVERIFY(!samples().present());
    // Both writes are refused before a backup is begun, so not even the backup folder exists.
    QVERIFY(!QFileInfo::exists(Storage::Backup::folderFor(program().samplePath())));
}

void tst_SampleStore::refusesUnstorableName() {
    program().writeSamples(kThree);
    QCOMPARE(LoadSampleData(QString()), kSampleNotFound);
    QString message;
    // The name is refused before a byte is appended, so the file and the table both stay at three
    // samples.
    QVERIFY(!written(samples().save(QStringLiteral("Rose ♥"), blendOf({"Cite0903"})), &message));
    QCOMPARE(message,
             QStringLiteral("[VBdata\\試作処方.txt] に保存できません。文字 “♥” (U+2665) は Shift_JIS"
                            "（コードページ 932）のファイルに保存できません。\nファイルは元のままです。"));
    QCOMPARE(program().readSamples(), kThree);
    QCOMPARE(tableRows(), kThreeRows);
}

void tst_SampleStore::rewriteOntoAFolder() {
    program().writeSamples(kThree);
    // The table has to be loaded while the file is still there. The file then gives way to a
    // folder at the same path, so the rows compared below can only come from memory.
    QCOMPARE(LoadSampleData(QString()), kSampleNotFound);
    QVERIFY(QFile::remove(program().samplePath()));
    QVERIFY(QDir().mkpath(program().samplePath()));
    QString message;
    QVERIFY(!written(samples().remove(QStringLiteral("Rose")), &message));
    QVERIFY2(message.startsWith(
                 QStringLiteral("[VBdata\\試作処方.txt] を書き換えられません。ファイルを置く場所に"
                                "同じ名前のフォルダがあります。\n元のファイルはそのまま残っています。\n")),
             qPrintable(message));
    QVERIFY(QFileInfo(program().samplePath()).isDir());
    // Rose is still in row 1: the table gives up a row only when the file could be rewritten
    // without it.
    QCOMPARE(tableRows(), kThreeRows);

    QVERIFY(!written(samples().save(QStringLiteral("New"), blendOf({"A"})), &message));
    QVERIFY2(message.startsWith(QStringLiteral("[VBdata\\試作処方.txt] に保存できません。ファイルを置く場所に"
                                               "同じ名前のフォルダがあります。\nファイルは元のままです。\n")),
             qPrintable(message));
}

void tst_SampleStore::hundredThousandRows() {
    constexpr int count = 100000;
    QByteArray bytes;
    for (int row = 1; row <= count; ++row) {
        // Built as UTF-8 and converted to Shift_JIS once at the end. The last code carries the row
        // number, so a row can be recognised after it has moved.
        bytes += QStringLiteral("\"試作%1\",\"Cite0903\",\"\",\"\",\"\",\"\",\"B%1\"\r\n").arg(row).toUtf8();
    }
    program().writeSamples(TestProgram::sjis(QString::fromUtf8(bytes)));
    QCOMPARE(LoadSampleData(QStringLiteral("試作%1").arg(count)), SampleLookup::found(count));
    QCOMPARE(LoadSampleData(QStringLiteral("試作50000")), SampleLookup::found(50000));
    QString message;
    QVERIFY2(deleteSample(QStringLiteral("試作50000"), &message), qPrintable(message));
    QCOMPARE(samples().rowCount(), count - 1);
    // Columns count from 0 with the name first, so column 6 is the sixth code, while rows count
    // from 1. With row 50000 deleted, the old row 50001 has moved up into its place.
    QCOMPARE(samples().SampleData(6, 50000), QStringLiteral("B50001"));

    SampleStore next(objects().folder);  // the next run of the program
    // One row fewer was written, so the last name, once in row 100000, is read back in row 99999.
    QCOMPARE(next.LoadSampleData(QStringLiteral("試作%1").arg(count)), SampleLookup::found(count - 1));
    QCOMPARE(next.LoadSampleData(QStringLiteral("試作50000")), kSampleNotFound);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SampleStore)
#include "tst_samplestore.moc"
