// The base catalogue file: both screens' readings, the saving, and their failures.
#include "data/BaseCatalogue.h"
#include "data/Module1.h"
#include "data/catalogue/CaseBlindSort.h"
#include "data/catalogue/CatalogueRows.h"
#include "data/storage/Backup.h"
#include "tests/support/DataFixture.h"
#include "tests/support/ListLookup.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Module1;

using Records = QList<QStringList>;  // code and elements 1 to 5 of each record

namespace {

// Leaves out slot 0 of each record, so a row is the code followed by its elements. `first` skips
// leading records: parsePicking keeps an empty record at index 0, which its test passes over with
// 1.
Records toRecords(const std::vector<BaseRecord>& records, std::size_t first = 0) {
    Records result;
    for (std::size_t r = first; r < records.size(); ++r) {
        result.append(QStringList(records[r].begin() + 1, records[r].end()));
    }
    return result;
}

// Rows count from 1 here, so row r lands at index r - 1 of the result. `count` comes from the
// caller and must not exceed what the reading holds.
Records tableRecords(const CatalogueReading& reading, int count) {
    Records result;
    for (int r = 1; r <= count; ++r) {
        // The named copy matters: begin() and end() must belong to one and the same record.
        const BaseRecord record = reading.table().record(r);
        result.append(QStringList(record.begin() + 1, record.end()));
    }
    return result;
}

// The way back from toRecords: list index 0, the code, goes to slot 1 and slot 0 stays empty. A
// list that is too short leaves empty strings in the remaining slots, since value() answers an
// index beyond the end with one.
BaseRecord fieldsOf(const QStringList& record) {
    BaseRecord fields;
    for (int field = 1; field <= kFieldCount; ++field) {
        fields[static_cast<std::size_t>(field)] = record.value(field - 1);
    }
    return fields;
}

// As the register screen does: the catalogue read, then each record set with "Data
// Setting" (those beyond the file's added).
void edit(BaseCatalogue& catalogue, const Records& records) {
    // The load has to come first, as it is what makes the reading that forRegister() hands out.
    const FileRead read = catalogue.loadForRegister();
    // Missing is as good as Loaded, because a first save starts with no file. After a failed load
    // there is no reading, and the check returns before the pointer is used.
    QVERIFY(read.status == FileRead::Status::Loaded || read.status == FileRead::Status::Missing);
    RegisterReading& reading = *catalogue.forRegister();
    for (int r = 1; r <= records.size(); ++r) {
        if (r <= reading.recordCount()) {
            // With one record in the file and two given, r = 1 replaces the file's record and r =
            // 2 is added. Records of the file beyond the given ones would stay as they were read.
            reading.setRecord(r, fieldsOf(records[r - 1]));
        } else {
            reading.addRecord(fieldsOf(records[r - 1]));
        }
    }
}

// List positions count from 0 while the records of the same reading count from 1, so entry 0 here
// belongs to record 1.
QStringList listEntries(const PickingReading& reading) {
    QStringList entries;
    for (int position = 0; position < reading.listCount(); ++position) {
        entries.append(reading.listEntry(position).toString());
    }
    return entries;
}

// Pads to the code and five elements, the shape that toRecords and tableRecords give: rec("A",
// {"1"}) is A, 1 and four empty strings. Elements past the fifth are dropped.
QStringList rec(const QString& code, const QStringList& elements = {}) {
    QStringList record{code};
    for (int i = 0; i < 5; ++i) {
        record.append(elements.value(i));
    }
    return record;
}

QByteArray fixture(const QString& name) {
    return TestProgram::fixture(name);
}

}  // namespace

// The parsing and list order tests hand text straight to the Catalogue functions, and
// findListIndex works on a plain list. The other tests put a file in the program's folder and go
// through the catalogue object. The accessors below dereference the reading now held, so a
// matching load has to come before them.
class tst_BaseCatalogue : public DataFixture {
    Q_OBJECT
    BaseCatalogue& catalogue() { return objects().catalogue; }
    // The reading the last load made, the one its test expects.
    RegisterReading& registered() { return *catalogue().forRegister(); }
    PickingReading& picking() { return *catalogue().forPicking(); }
    // Relies on the catalogue holding one reading at a time, and needs one to be held. The cast
    // gives both arms of the conditional a common type, which the two reading classes would not
    // have by themselves.
    const CatalogueReading& reading() {
        return catalogue().forRegister() ? static_cast<const CatalogueReading&>(registered()) : picking();
    }
    // The :: is needed: inside the class the plain name finds this member, which hides the free
    // function.
    Records tableRecords(int count) { return ::tableRecords(reading(), count); }
    // Both numbers count from 1 in use: field 1 is the code and fields 2 to 6 are the elements.
    // Field 0 is expected to be empty.
    QString BaseData(int field, int record) { return reading().BaseData(field, record); }

  private slots:
    void parseRegister_data();
    void parseRegister();
    void parsePicking_data();
    void parsePicking();
    void listOrderIsTheComparisonsOrder_data();
    void listOrderIsTheComparisonsOrder();
    void fixtures_data();
    void fixtures();
    void missingOrEmpty_data();
    void missingOrEmpty();
    void undecodable();
    void saveFormat_data();
    void saveFormat();
    void saveRefusesUnstorableCharacter();
    void saveWithoutDataFolder_data();
    void saveWithoutDataFolder();
    void saveOntoAFolder();
    void hundredThousandRecords();
    void findListIndex_data();
    void findListIndex();
    void eachReadingAnswersForItsOwn();
};

// Expected rows are built with rec(), so fields that a line does not have are expected as empty
// strings.
void tst_BaseCatalogue::parseRegister_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");

    QTest::newRow("empty") << QString() << Records{};
    QTest::newRow("as written") << QStringLiteral("\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n")
                                << Records{rec("Cite0903")};
    QTest::newRow("quotes protect commas") << QStringLiteral("\"A\",\"x,y\",\"b\",\"c\",\"d\",\"e\"\r\n")
                                           << Records{rec("A", {"x,y", "b", "c", "d", "e"})};
    QTest::newRow("blanks belong to the text")
        << QStringLiteral("\" Co de \",\"  \",\"\",\"\",\"\",\" e\"\r\n")
        << Records{rec(" Co de ", {"  ", "", "", "", " e"})};
    QTest::newRow("last line without CR LF")
        << QStringLiteral("\"A\",\"1\",\"\",\"\",\"\",\"\"\r\n\"B\",\"2\",\"\",\"\",\"\",\"\"")
        << Records{rec("A", {"1"}), rec("B", {"2"})};
    QTest::newRow("blank lines are skipped")
        << QStringLiteral(
               "\r\n\"A\",\"1\",\"\",\"\",\"\",\"\"\r\n\r\n  \r\n\"B\",\"2\",\"\",\"\",\"\",\"\"\r\n\r\n")
        << Records{rec("A", {"1"}), rec("B", {"2"})};
    // The code may be bare or quoted: both Alone0101 and "C" become records with five empty
    // elements.
    QTest::newRow("a line without a comma is a code with empty elements")
        << QStringLiteral("Alone0101\r\n\"B\",\"2\",\"\",\"\",\"\",\"\"\r\n\"C\"\r\n")
        << Records{rec("Alone0101"), rec("B", {"2"}), rec("C")};
    // The line end closes the record even when fields are lacking. Read on across it, and B would
    // become the second element of A.
    QTest::newRow("short line does not borrow from the next")
        << QStringLiteral("\"A\",\"1\"\r\n\"B\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n")
        << Records{rec("A", {"1"}), rec("B", {"2", "3", "4", "5", "6"})};
    QTest::newRow("unquoted fields") << QStringLiteral("A,1,2,3,4,5\r\n")
                                     << Records{rec("A", {"1", "2", "3", "4", "5"})};
    // Whatever stands between a closing quote and the next comma is lost: "ab"cd gives ab and "e"x
    // gives e, while the unquoted f is kept.
    QTest::newRow("text after a closing quote is dropped")
        << QStringLiteral("\"ab\"cd,\"e\"x,f\r\n") << Records{rec("ab", {"e", "f"})};
    // The open quote still protects the comma, so the whole rest of the line, ab,cd, is the code.
    // The next line starts afresh, with no quote carried over.
    QTest::newRow("an unclosed quote ends at its line")
        << QStringLiteral("\"ab,cd\r\n\"B\",\"2\"\r\n") << Records{rec("ab,cd"), rec("B", {"2"})};
    QTest::newRow("fields after the sixth are ignored")
        << QStringLiteral("1,2,3,4,5,6,7,8\r\n") << Records{rec("1", {"2", "3", "4", "5", "6"})};
    // The field after the comma is empty, so the record comes out the same as for a line with the
    // code alone.
    QTest::newRow("a trailing comma gives one more empty field")
        << QStringLiteral("\"A\",\r\n") << Records{rec("A")};
    QTest::newRow("LF and lone CR end lines too")
        << QStringLiteral("A,1\nB,2\rC,3") << Records{rec("A", {"1"}), rec("B", {"2"}), rec("C", {"3"})};
}

void tst_BaseCatalogue::parseRegister() {
    QFETCH(QString, text);
    QFETCH(Records, records);
    // No record is skipped: the register's records start at index 0, unlike the rows of
    // parsePicking, which start at 1.
    QCOMPARE(toRecords(Catalogue::parseRegister(text)), records);
}

// `codes` has one entry for each line that is not blank, and `rows` has a row for each entry,
// including those left empty when equal codes merge.
void tst_BaseCatalogue::parsePicking_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<Records>("rows");  // rows 1 to n

    QTest::newRow("sorted, not in file order")
        << QStringLiteral(
               "\"Zeta0101\",\"z\",\"\",\"\",\"\",\"\"\r\n\"Alfa0202\",\"a\",\"\",\"\",\"\",\"\"\r\n")
        << QStringList{"Alfa0202", "Zeta0101"} << Records{rec("Alfa0202", {"a"}), rec("Zeta0101", {"z"})};
    QTest::newRow("case ignored, equal ones in file order")
        << QStringLiteral("zeta,1\r\nAlfa,2\r\nZETA,3\r\nalfa,4\r\n")
        << QStringList{"Alfa", "alfa", "zeta", "ZETA"}
        << Records{rec("Alfa", {"2"}), rec("alfa", {"4"}), rec("zeta", {"1"}), rec("ZETA", {"3"})};
    // The second Same line has one element, 9, which replaces the 1 in the row of the first Same.
    // The 2 and 3 stay because the later line has nothing in those places. The second entry
    // remains in the list, but its row is six empty strings.
    QTest::newRow("a second equal code fills the first entry's row")
        << QStringLiteral("Same,1,2,3\r\nOther,x\r\nSame,9\r\n") << QStringList{"Other", "Same", "Same"}
        << Records{rec("Other", {"x"}), rec("Same", {"9", "2", "3"}), QStringList(6)};
    QTest::newRow("codes differing in case interleaved: each merges into its own first line")
        << QStringLiteral("abc,1\r\nABC,2\r\nabc,3\r\nABC,4,x\r\nabc,5\r\n")
        << QStringList{"abc", "ABC", "abc", "ABC", "abc"}
        << Records{rec("abc", {"5"}), rec("ABC", {"4", "x"}), QStringList(6), QStringList(6), QStringList(6)};
    {
        // More lines of one code than are sorted in place: the other sort, the same result.
        QString text;
        QStringList codes;
        for (int line = 1; line <= 20; ++line) {
            // Odd lines are Mix and even lines MIX, and the element is the line's number, so it
            // shows which line wrote a row last.
            const QString code = line % 2 != 0 ? QStringLiteral("Mix") : QStringLiteral("MIX");
            text += QStringLiteral("%1,%2\r\n").arg(code).arg(line);
            codes << code;
        }
        Records rows{rec("Mix", {"19"}), rec("MIX", {"20"})};
        while (rows.size() < 20) {
            rows << QStringList(6);
        }
        QTest::newRow("a code on twenty lines in two cases") << text << codes << rows;
    }
    QTest::newRow("an element holding a comma stays whole and in its place")
        << QStringLiteral("\"A\",\"x,y\",\"b\",\"c\",\"d\",\"e\"\r\n") << QStringList{"A"}
        << Records{rec("A", {"x,y", "b", "c", "d", "e"})};
    QTest::newRow("blank lines and a line without a comma")
        << QStringLiteral("\r\nOnly\r\n\r\n") << QStringList{"Only"} << Records{rec("Only")};
    QTest::newRow("empty") << QString() << QStringList{} << Records{};
}

void tst_BaseCatalogue::parsePicking() {
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QFETCH(Records, rows);
    const Catalogue::Picking picking = Catalogue::parsePicking(text);
    QCOMPARE(picking.codes, codes);
    // The additional row is the empty one at index 0. It lets the entry at list position p have
    // its data in row p + 1.
    QCOMPARE(picking.rows.size(), codes.size() + 1);
    QCOMPARE(picking.rows[0], BaseRecord());
    QCOMPARE(toRecords(picking.rows, 1), rows);
}

// The rows give the codes alone. The expected order is worked out in the test with
// lessIgnoringCase, so a change to that comparison changes what is expected here as well.
void tst_BaseCatalogue::listOrderIsTheComparisonsOrder_data() {
    QTest::addColumn<QStringList>("codes");  // in file order
    QTest::newRow("Latin letters with accents") << QStringList{
        "éclat", "Zeta", "Éclat", "eclat", "ÉCLAT", "Ärger", "arger", "straße", "STRASSE", "Straße"};
    QTest::newRow("full-width and half-width forms")
        << QStringList{"ｒｏｓｅ", "Rose", "Ｒｏｓｅ", "rose", "ﾛｰｽﾞ", "ローズ", "ＲＯＳＥ"};
    QTest::newRow("Greek and Cyrillic, final sigma")
        << QStringList{"ΣΑ", "σα", "ςα", "Жасмин", "жасмин", "ЖАСМИН"};
    // U+10428 is the small letter of U+10400, and each takes two UTF-16 units, so looking at
    // single units would not show them as a pair of cases.
    QTest::newRow("a character outside the BMP takes the other way")
        << QStringList{"\U00010428x", "\U00010400x", "b", "B", "a\U0001D400", "A"};
    QTest::newRow("prefixes and blanks") << QStringList{"ab", "AB ", "a", "", " ", "Ab", "aB0"};
    // The first eight characters are equal but for case, so the order hangs on the ninth, or on
    // there being none. Three of the codes tie completely and must keep file order.
    QTest::newRow("longer than eight, sharing the first eight")
        << QStringList{"abcdefghZ", "ABCDEFGHa", "abcdefgh", "Abcdefgh\u0001", "abcdefgh", "ABCDEFGH"};
    // U+0000 is a character of the code here, so "ab" followed by it is not the same as "ab". A
    // sort key filled up with zeros would mix up the two. QStringLiteral keeps the character,
    // where a conversion from a plain C string would stop at it.
    QTest::newRow("a control character against the end of a code")
        << QStringList{QStringLiteral("ab\u0000"), "ab", "AB", QStringLiteral("a\u0000b")};
    // Enough codes, in every case, that each of the characters orders some of them.
    QStringList many;
    // A fixed start makes the same 600 codes on each run, so a failing order can be looked at
    // again.
    quint32 state = 12345;
    for (int i = 0; i < 600; ++i) {
        QString code;
        // Lengths run from 1 to 11, which takes in codes shorter than, equal to and longer than
        // eight characters.
        const int length = 1 + i % 11;
        for (int c = 0; c < length; ++c) {
            // The unsigned product wraps at 32 bits, which is well defined. The index is taken
            // from the upper half because the low bits of such a sequence repeat quickly: the
            // lowest one merely alternates.
            state = state * 1103515245u + 12345u;
            const char16_t pool[] = u"aAbBzZ09 -éÉｚＺロろ";
            // The size of the array counts its closing zero, and the - 1 keeps that out of the
            // codes.
            code += QChar(pool[(state >> 16) % (std::size(pool) - 1)]);
        }
        many << code;
    }
    QTest::newRow("many codes of many lengths") << many;
    // More characters than ranks of a byte: the codes are sorted by the characters themselves.
    QStringList wide;
    // 37 and 300 have no common factor, so the first 300 steps give 300 different first
    // characters, more than the 256 values of a byte. From i = 300 on they repeat: codes 0 and 300
    // share their first two characters and differ in the third, U+4E00 against U+4E06.
    for (int i = 0; i < 400; ++i) {
        wide << QString(QChar(char16_t(0x4E00 + (i * 37) % 300))) + QChar(char16_t(u'a' + i % 3)) +
                    QChar(char16_t(0x4E00 + i % 7));
    }
    // A pair that ties when case is ignored, and an empty code.
    wide << QStringLiteral("A") << QStringLiteral("a") << QString();
    QTest::newRow("more kinds of characters than a byte counts") << wide;
}

void tst_BaseCatalogue::listOrderIsTheComparisonsOrder() {
    QFETCH(QStringList, codes);
    QString text;
    for (const QString& code : codes) {
        text += TestProgram::baseLine(code) + QStringLiteral("\r\n");
    }
    QStringList expected = codes;
    // The sort must be stable: codes that tie keep file order, and the parser's list is held to
    // the same rule.
    std::stable_sort(expected.begin(), expected.end(), Catalogue::lessIgnoringCase);
    QCOMPARE(Catalogue::parsePicking(text).codes, expected);
}

void tst_BaseCatalogue::fixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<Records>("fileOrder");
    QTest::addColumn<QStringList>("listOrder");

    // The 27 bytes are the quoted code with 10, five times a comma and two quotes with 15, and CR
    // LF with 2.
    QTest::newRow("Cite0903") << "catalogue_cite0903.txt" << qsizetype(27) << Records{rec("Cite0903")}
                              << QStringList{"Cite0903"};
    // The two alfa records tie when case is ignored and so stay in file order, ahead of Zeta0101,
    // which the file has first.
    QTest::newRow("Japanese and Latin")
        << "catalogue_mixed.txt" << qsizetype(189)
        << Records{rec("Zeta0101", {"ローズ, アブソリュート", " Iris ", "", "", "ムスク"}),
                   rec("香料0502", {"白檀", "ジャスミン～", "C:\\素材", "①", "ベルガモット"}),
                   rec("alfa0202", {"a", "b", "c", "d", "e"}), rec("Alfa0202", {"A", "B", "C", "D", "E"})}
        << QStringList{"alfa0202", "Alfa0202", "Zeta0101", "香料0502"};
}

void tst_BaseCatalogue::fixtures() {
    QFETCH(QString, file);
    QFETCH(qsizetype, size);
    QFETCH(Records, fileOrder);
    QFETCH(QStringList, listOrder);

    const QByteArray bytes = fixture(file);
    // Checks the fixture itself before use, since the comparison of bytes after the save rests on
    // it.
    QCOMPARE(bytes.size(), size);
    program().writeBase(bytes);

    QCOMPARE(catalogue().loadForRegister().status, FileRead::Status::Loaded);
    const int n = registered().recordCount();
    QCOMPARE(n, fileOrder.size());
    QCOMPARE(tableRecords(n), fileOrder);

    // Saving what was read writes the very same bytes (after keeping a copy of them).
    QString message;
    QVERIFY2(written(registered().save(), &message), qPrintable(message));
    QCOMPARE(program().readBase(), bytes);
    // The save replaced an existing file, so the old one was kept, although the new bytes are the
    // same.
    const QStringList copies = Storage::Backup::copiesOf(program().basePath());
    QCOMPARE(copies.size(), 1);

    // From here on BaseData and tableRecords answer from the picking reading, as this load has
    // replaced the register's.
    QCOMPARE(catalogue().loadForPicking().status, FileRead::Status::Loaded);
    const QStringList codes = listEntries(picking());
    QCOMPARE(codes, listOrder);
    QCOMPARE(picking().recordCount(), listOrder.size());
    for (int r = 1; r <= codes.size(); ++r) {
        QCOMPARE(BaseData(0, r), QString());
        QCOMPARE(BaseData(1, r), codes[r - 1]);
        // Looks the record up by its exact code, so alfa0202 and Alfa0202 are told apart. The
        // result may be dereferenced because the list has already been compared with `listOrder`,
        // whose codes are all in `fileOrder`.
        const auto same = std::find_if(fileOrder.begin(), fileOrder.end(),
                                       [&](const QStringList& record) { return record[0] == codes[r - 1]; });
        QCOMPARE(tableRecords(r).last(), *same);
    }
}

void tst_BaseCatalogue::missingOrEmpty_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("status");
    // A missing file is told apart by its status, yet it leaves an empty reading to work with,
    // just as a file of 0 bytes does.
    QTest::newRow("missing") << false << int(FileRead::Status::Missing);
    QTest::newRow("0 bytes") << true << int(FileRead::Status::Loaded);
}

void tst_BaseCatalogue::missingOrEmpty() {
    QFETCH(bool, exists);
    QFETCH(int, status);
    // Each reading replaces what an earlier one left.
    const auto readEarlier = [this, exists] {
        // Loads a file of one record and then takes the file away or empties it. A record left
        // over from that load would show up below as a count of 1 instead of 0.
        program().writeBase(TestProgram::sjisLines({TestProgram::baseLine("Left0101", {"over"})}));
        QCOMPARE(catalogue().loadForPicking().status, FileRead::Status::Loaded);
        QVERIFY(QFile::remove(program().basePath()));
        if (exists) {
            program().writeBase("");
        }
    };
    readEarlier();
    QCOMPARE(int(catalogue().loadForRegister().status), status);
    QVERIFY(catalogue().forRegister());  // an empty catalogue to enter bases into
    QCOMPARE(registered().recordCount(), 0);
    QVERIFY(!catalogue().forPicking());

    readEarlier();
    QCOMPARE(int(catalogue().loadForPicking().status), status);
    QVERIFY(catalogue().forPicking());
    QCOMPARE(picking().listCount(), 0);
    QCOMPARE(picking().recordCount(), 0);
    QVERIFY(!catalogue().forRegister());
}

void tst_BaseCatalogue::undecodable() {
    const QByteArray bytes = fixture(QStringLiteral("catalogue_undecodable.txt"));
    program().writeBase(bytes);
    // The message gives the line at fault, the second one, and says that the file has not been
    // changed.
    const QString expected = QStringLiteral(
        "[VBdata\\ベース情報.txt] を読み込めません。2 行目に Shift_JIS（コードページ "
        "932）として読めない文字が"
        "あります。\nファイルは変更していません。");

    // An earlier reading goes too: nothing is held that another screen could take for this file.
    program().writeBase(fixture(QStringLiteral("catalogue_cite0903.txt")));
    // A good load first, so that there is a reading for the failing load to drop.
    QCOMPARE(catalogue().loadForRegister().status, FileRead::Status::Loaded);
    program().writeBase(bytes);
    FileRead read = catalogue().loadForRegister();
    QCOMPARE(read.status, FileRead::Status::Failed);
    QCOMPARE(read.message, expected);
    // Nothing read, nothing to save over the file.
    QVERIFY(!catalogue().forRegister());
    QVERIFY(!catalogue().forPicking());

    // The picking load fails in the same way and with the same message, and leaves no reading of
    // either kind.
    read = catalogue().loadForPicking();
    QCOMPARE(read.status, FileRead::Status::Failed);
    QCOMPARE(read.message, expected);
    QVERIFY(!catalogue().forRegister());
    QVERIFY(!catalogue().forPicking());
    QCOMPARE(program().readBase(), bytes);
}

void tst_BaseCatalogue::saveFormat_data() {
    QTest::addColumn<Records>("records");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no records: 0 bytes") << Records{} << QByteArray();
    QTest::newRow("five empty elements: 27 bytes")
        << Records{rec("Cite0903")} << QByteArray("\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n");
    // An inner quote is written as it stands, neither doubled nor escaped, and the blanks around
    // the code stay within its quotes.
    QTest::newRow("blanks, commas and quotes written unaltered")
        << Records{rec(" A ", {"x,y", "say \"hi\"", "", "", " "})}
        << QByteArray("\" A \",\"x,y\",\"say \"hi\"\",\"\",\"\",\" \"\r\n");
    // The expected bytes are split in front of 0502 because a hex escape takes in all the hex
    // digits that follow: joined, \xbf and 0502 would be read as one escape.
    QTest::newRow("code page 932, record order kept")
        << Records{rec("Zeta0101", {"～"}), rec("香料0502", {"①", "\\"})}
        << QByteArray(
               "\"Zeta0101\",\"\x81\x60\",\"\",\"\",\"\",\"\"\r\n"
               "\"\x8d\x81\x97\xbf"
               "0502\",\"\x87\x40\",\"\\\",\"\",\"\",\"\"\r\n");
}

void tst_BaseCatalogue::saveFormat() {
    QFETCH(Records, records);
    QFETCH(QByteArray, bytes);
    // With the folder in place, the save has no question to ask and can finish in one call.
    program().makeDataFolder();
    edit(catalogue(), records);
    // Filled beforehand, so the check below shows that a successful write clears the message.
    QString message = QStringLiteral("stale");
    QVERIFY2(written(registered().save(), &message), qPrintable(message));
    QVERIFY(message.isEmpty());
    QCOMPARE(program().readBase(), bytes);
    QVERIFY(Storage::Backup::copiesOf(program().basePath()).isEmpty());  // there was nothing to keep
}

void tst_BaseCatalogue::saveRefusesUnstorableCharacter() {
    const QByteArray old = fixture(QStringLiteral("catalogue_cite0903.txt"));
    program().writeBase(old);
    // The first record replaces the one in the file and the second is added. The heart has no
    // place in code page 932.
    edit(catalogue(), {rec("Cite0903"), rec("Rose0101", {"Rose ♥"})});
    QString message;
    QVERIFY(!written(registered().save(), &message));
    QCOMPARE(message, QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。文字 “♥” (U+2665) は "
                                     "Shift_JIS（コードページ 932）のファイルに保存できません。\n"
                                     "元のファイルはそのまま残っています。"));
    QCOMPARE(program().readBase(), old);
    // Not even the backup folder is there: the character is refused before a copy of the old file
    // is made.
    QVERIFY(!QFileInfo::exists(Storage::Backup::folderFor(program().basePath())));
}

void tst_BaseCatalogue::saveWithoutDataFolder_data() {
    QTest::addColumn<bool>("dataIsFile");
    QTest::addColumn<bool>("asks");  // whether making the folder is asked
    QTest::newRow("the user declines to create it") << false << true;
    QTest::newRow("a regular file named VBdata") << true << false;
}

void tst_BaseCatalogue::saveWithoutDataFolder() {
    QFETCH(bool, dataIsFile);
    QFETCH(bool, asks);
    // With a file of that name in the way, no folder could be made, and this row does not expect
    // the question.
    if (dataIsFile) {
        QFile file(program().dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    edit(catalogue(), {rec("Cite0903")});
    if (asks) {
        // Without consent the save does not make the folder but returns the question, with the
        // path to show. The answer goes into a second call of save().
        const WriteResult asking = registered().save();
        QCOMPARE(asking.status, WriteStatus::NeedsAnswer);
        // The outer parentheses keep the comma within the braces from splitting the macro's
        // arguments.
        QCOMPARE(asking.ask,
                 (Ask{Question::MakeDataFolder, QDir::toNativeSeparators(program().dataFolder())}));
    }
    // In the row that does not ask, the refusal is passed without a question before it, and the
    // result is still Declined.
    const WriteResult declined = registered().save(Consent::with(Question::MakeDataFolder, false));
    QCOMPARE(declined.status, WriteStatus::Declined);
    QVERIFY(declined.message.isEmpty());  // the screen then stays, with nothing to report
    QCOMPARE(QFileInfo(program().dataFolder()).isDir(), false);
    // The reading keeps what was entered, so a declined save loses nothing and can be tried again.
    QCOMPARE(BaseData(1, 1), QStringLiteral("Cite0903"));
}

void tst_BaseCatalogue::saveOntoAFolder() {
    edit(catalogue(), {rec("Cite0903")});
    // Made after edit(), so the load there finds no file. mkpath also creates the data folder
    // above it, which leaves the name of the file as the sole obstacle.
    QVERIFY(QDir().mkpath(program().basePath()));
    QString message;
    QVERIFY(!written(registered().save(), &message));
    QVERIFY2(
        message.startsWith(QStringLiteral(
            "[VBdata\\ベース情報.txt] を保存できません。ファイルを置く場所に同じ名前のフォルダがあります。\n"
            "元のファイルはそのまま残っています。\n詳細: ")),
        qPrintable(message));
    QVERIFY(QFileInfo(program().basePath()).isDir());
    QCOMPARE(QDir(program().dataFolder()).entryList(QDir::Files), QStringList());  // no temporary file left
}

void tst_BaseCatalogue::hundredThousandRecords() {
    program().makeDataFolder();
    constexpr int count = 100000;
    QCOMPARE(catalogue().loadForRegister().status, FileRead::Status::Missing);
    for (int r = 1; r <= count; ++r) {
        BaseRecord fields;
        // Codes fall as r grows: r = 1 gives B099999 and r = 100000 gives B000000, so list order
        // is file order reversed. Padding to six digits makes the order of the text that of the
        // numbers.
        fields[1] = QStringLiteral("B%1").arg(count - r, 6, 10, QLatin1Char('0'));
        fields[2] = QStringLiteral("素材 %1").arg(r);
        registered().addRecord(fields);
    }
    QString message;
    QVERIFY2(written(registered().save(), &message), qPrintable(message));

    QCOMPARE(catalogue().loadForRegister().status, FileRead::Status::Loaded);
    QCOMPARE(registered().recordCount(), count);
    QCOMPARE(BaseData(1, count), QStringLiteral("B000000"));
    QCOMPARE(BaseData(2, 40000), QStringLiteral("素材 40000"));

    QCOMPARE(catalogue().loadForPicking().status, FileRead::Status::Loaded);
    const QStringList codes = listEntries(picking());
    QCOMPARE(codes.size(), count);
    QCOMPARE(codes.first(), QStringLiteral("B000000"));
    // The first row in the list is the record that was added last.
    QCOMPARE(BaseData(2, 1), QStringLiteral("素材 %1").arg(count));
    // Row 70000 has the code numbered 69999, because the codes start at 0. It was made at r =
    // 100000 - 69999 = 30001, the number in its element.
    QCOMPARE(BaseData(1, 70000), QStringLiteral("B069999"));
    QCOMPARE(BaseData(2, 70000), QStringLiteral("素材 30001"));
    // FindListIndex counts from 0 and FindBaseRow from 1: B099999 is last, at position 99999,
    // while B069999, at position 69999, is row 70000.
    QCOMPARE(FindListIndex(QStringLiteral("B099999"), codes), count - 1);
    QCOMPARE(picking().FindBaseRow(QStringLiteral("B069999")), 70000);
}

// Each reading replaces the other: the register screen's in file order, the
// picking screen's in list order, never both held.
void tst_BaseCatalogue::eachReadingAnswersForItsOwn() {
    const QByteArray bytes = TestProgram::sjisLines(
        {TestProgram::baseLine("Zeta0101", {"z"}), TestProgram::baseLine("Alfa0202", {"a"})});
    program().writeBase(bytes);

    QCOMPARE(catalogue().loadForRegister().status, FileRead::Status::Loaded);
    QCOMPARE(registered().BaseData(1, 1), QStringLiteral("Zeta0101"));  // file order
    // The register's entry has the record's number in front and is asked for by that number,
    // counted from 1. The picking list has the bare codes, counted from 0.
    QCOMPARE(registered().listEntry(2), QStringLiteral("2  Alfa0202"));
    QVERIFY(!catalogue().forPicking());

    QCOMPARE(catalogue().loadForPicking().status, FileRead::Status::Loaded);
    QCOMPARE(picking().BaseData(1, 1), QStringLiteral("Alfa0202"));  // list order
    QCOMPARE(listEntries(picking()), (QStringList{"Alfa0202", "Zeta0101"}));
    QCOMPARE(picking().FindBaseRow(QStringLiteral("Zeta0101")), 2);
    QVERIFY(!catalogue().forRegister());
    // Neither load changes the file, although the picking reading has the records in another
    // order.
    QCOMPARE(program().readBase(), bytes);
}

// Positions count from 0, and -1 means that no entry is equal. The comparison is exact, unlike the
// sorting of the list, which ignores case.
void tst_BaseCatalogue::findListIndex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("first of two equal entries") << "Rose0101" << 1;
    QTest::newRow("letter case counts") << "ROSE0101" << 3;
    QTest::newRow("full-width is not half-width") << "Ｒｏｓｅ0101" << -1;
    QTest::newRow("blanks count") << "Rose0101 " << -1;
    QTest::newRow("not in the list") << "Iris0202" << -1;
    // An empty text is looked up like any other and is not taken for "not found".
    QTest::newRow("empty text finds the empty entry") << "" << 0;
}

void tst_BaseCatalogue::findListIndex() {
    QFETCH(QString, text);
    QFETCH(int, position);
    // The equal entries at 1 and 2 show that the first match wins, and ROSE0101 at 3 can be
    // reached only if case counts.
    const QStringList list{"", "Rose0101", "Rose0101", "ROSE0101"};
    QCOMPARE(FindListIndex(text, list), position);
}

// Runs without a GUI application. The include after it brings in the meta-object code for the
// Q_OBJECT class, which has to be declared above it.
QTEST_GUILESS_MAIN(tst_BaseCatalogue)
#include "tst_basecatalogue.moc"
