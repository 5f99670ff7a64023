// What "Data Setting" may store, as the catalogue decides it: the colour field and
// the duplicate search over the register list's entries of the catalogue read from
// its file (which of the two the register screen tells is tst_baseadd's), and what a
// field may hold for the file to carry it back.
#include "data/BaseCatalogue.h"
#include "data/catalogue/FieldRules.h"
#include "tests/support/DataFixture.h"
#include "tests/support/TestProgram.h"

#include <QTest>

using namespace Module1;

namespace {

// Runs one code at a time through codeProblem and one record at a time through firstFieldProblem,
// comparing each verdict with the expected one in a table row. Each test slot takes its rows from
// the slot of the same name ending in _data. The catalogue check goes through a real file: the
// row's stored codes are written, loaded for the register and then searched, while the field check
// builds its record in memory and needs no file.
constexpr CodeProblem kAccepted = CodeProblem::None;
// One verdict covers a colour field that is missing, not a number or out of range.
constexpr CodeProblem kFormat = CodeProblem::Colour;
constexpr CodeProblem kDuplicate = CodeProblem::Duplicate;

}  // namespace

// Lets the tables hold this type as a column, since addColumn and QFETCH pass cells through Qt's
// meta types.
Q_DECLARE_METATYPE(CodeProblem)
Q_DECLARE_METATYPE(std::optional<Catalogue::FieldProblem>)

class tst_BaseCode : public DataFixture {
    Q_OBJECT
  private slots:
    void check_data();
    void check();
    void fields_data();
    void fields();
};

// The colour field is characters 5 and 6 of the code, read as a number from 0 to 15: "Cite1503"
// gives "15" and passes, "Cite1603" gives "16" and is refused. The first rows use an empty
// catalogue, so that no duplicate can affect the verdict.
void tst_BaseCode::check_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("stored");  // the codes of records 1, 2, ... in the catalogue file
    // The record the code is meant for, counted from 1. Its own entry is left out of the duplicate
    // search, so saving a record with its code unchanged is accepted.
    QTest::addColumn<int>("recNo");
    QTest::addColumn<CodeProblem>("problem");

    const QStringList none;
    QTest::newRow("Cite0903 on an empty catalogue") << "Cite0903" << none << 1 << kAccepted;
    QTest::newRow("colour 15") << "Cite1503" << none << 1 << kAccepted;
    QTest::newRow("colour 00") << "Cite0003" << none << 1 << kAccepted;
    QTest::newRow("colour 16") << "Cite1603" << none << 1 << kFormat;
    QTest::newRow("colour field not numeric") << "CiteAB03" << none << 1 << kFormat;
    QTest::newRow("no colour field") << "Cit" << none << 1 << kFormat;
    QTest::newRow("four characters") << "Cite" << none << 1 << kFormat;
    QTest::newRow("empty code") << "" << none << 1 << kFormat;
    QTest::newRow("colour -1") << "Cite-103" << none << 1 << kFormat;
    // The field may be one character short: here it is just "5".
    QTest::newRow("five characters, one digit") << "Cite5" << none << 1 << kAccepted;
    QTest::newRow("five characters, a letter") << "CiteX" << none << 1 << kFormat;
    QTest::newRow("9 and a point is 9") << "Cite9.03" << none << 1 << kAccepted;
    QTest::newRow("a point and 5 is 0.5") << "Cite.503" << none << 1 << kAccepted;
    QTest::newRow("a point alone") << "Cite.x03" << none << 1 << kFormat;
    QTest::newRow("two points") << "Cite..03" << none << 1 << kFormat;
    QTest::newRow("plus sign") << "Cite+703" << none << 1 << kAccepted;
    QTest::newRow("a sign alone") << "Cite+ 03" << none << 1 << kFormat;
    QTest::newRow("blank before") << "Cite 703" << none << 1 << kAccepted;
    QTest::newRow("blank after") << "Cite7 03" << none << 1 << kAccepted;
    QTest::newRow("two blanks") << "Cite  03" << none << 1 << kFormat;
    QTest::newRow("full-width digits") << "Cite０９03" << none << 1 << kFormat;
    QTest::newRow("thousands separator") << "Cite1,03" << none << 1 << kFormat;
    QTest::newRow("currency sign") << "Cite$103" << none << 1 << kFormat;
    QTest::newRow("yen sign") << "Cite¥103" << none << 1 << kFormat;
    QTest::newRow("exponent") << "Cite1e03" << none << 1 << kFormat;
    QTest::newRow("Japanese name counts one a character") << "シトラス0903" << none << 1 << kAccepted;
    // Each of these letters takes two UTF-16 units in a QString. Counted by units, characters 5
    // and 6 would be the third letter; counted by characters, they are "09".
    QTest::newRow("a character beyond the basic plane counts as one")
        << QStringLiteral("\U0001D49C\U0001D49C\U0001D49C\U0001D49C0903") << none << 1 << kAccepted;
    QTest::newRow("length and number are not checked") << "Cite09" << none << 1 << kAccepted;

    const QStringList cite{"Cite0903"};
    QTest::newRow("duplicate at the new position") << "Cite0903" << cite << 2 << kDuplicate;
    QTest::newRow("same code on its own record") << "Cite0903" << cite << 1 << kAccepted;
    QTest::newRow("other letter case") << "cite0903" << cite << 2 << kAccepted;
    // The search text keeps its trailing blank, and the entry "1  Cite0903" ends without one, so
    // it does not match.
    QTest::newRow("trailing blank") << "Cite0903 " << cite << 2 << kAccepted;
    QTest::newRow("Rose01 inside Rose0101") << "Rose01" << QStringList{"Rose0101"} << 2 << kDuplicate;
    // Containment counts one way: the stored entry must contain the new code, not the reverse.
    QTest::newRow("Rose0101 beside Rose01") << "Rose0101" << QStringList{"Rose01"} << 2 << kAccepted;
    // Entry 1 also contains "Rose01" but is the record's own; the refusal comes from entry 2, "2
    // Rose0102".
    QTest::newRow("own entry skipped, another one found")
        << "Rose01" << QStringList{"Rose0101", "Rose0102"} << 1 << kDuplicate;
    QTest::newRow("found in two entries")
        << "Rose01" << QStringList{"Rose0101", "Rose0102"} << 3 << kDuplicate;
    // "  ab01" is no part of the code ab0101, only of its entry "1  ab0101".
    QTest::newRow("the entry's blanks are part of its text")
        << "  ab01" << QStringList{"ab0101"} << 2 << kDuplicate;
    QTest::newRow("refused for both: the colour comes first")
        << "Cite1603" << QStringList{"Cite1603"} << 2 << kFormat;
}

void tst_BaseCode::check() {
    QFETCH(QString, code);
    QFETCH(QStringList, stored);
    QFETCH(int, recNo);
    QFETCH(CodeProblem, problem);

    QStringList lines;
    for (const QString& existing : stored) {
        lines << TestProgram::baseLine(existing);
    }
    program().writeBase(TestProgram::sjisLines(lines));
    // Must follow writeBase, as the file is what gets loaded. A failed comparison leaves the test
    // here, before forRegister() is dereferenced.
    QCOMPARE(objects().catalogue.loadForRegister().status, FileRead::Status::Loaded);
    QCOMPARE(objects().catalogue.forRegister()->codeProblem(code, recNo), problem);
}

void tst_BaseCode::fields_data() {
    using Kind = Catalogue::FieldProblem::Kind;
    QTest::addColumn<QStringList>("fields");  // code, elements 1 to 5
    QTest::addColumn<std::optional<Catalogue::FieldProblem>>("problem");

    // Holds no value, which stands for a record without a problem.
    const std::optional<Catalogue::FieldProblem> fine;
    QTest::newRow("commas and blanks are carried") << QStringList{"Cite0903", "a, b", " c "} << fine;
    QTest::newRow("a quote in an element") << QStringList{"Cite0903", "", "say \"hi\""}
                                           << std::optional(Catalogue::FieldProblem{Kind::Quote, 3});
    QTest::newRow("a line break in the code")
        << QStringList{"Cite\n0903"} << std::optional(Catalogue::FieldProblem{Kind::LineBreak, 1});
    QTest::newRow("a character beyond code page 932")
        << QStringList{"Cite0903", "Rose ♥"}
        << std::optional(Catalogue::FieldProblem{Kind::Unstorable, 2, QStringLiteral("♥")});
    // The expected text is the full surrogate pair, so reporting half of it would fail.
    QTest::newRow("a character beyond the basic plane, whole")
        << QStringList{"Cite0903", "", "", "", "\U0001F339"}
        << std::optional(Catalogue::FieldProblem{Kind::Unstorable, 5, QStringLiteral("\U0001F339")});
    // Field 4 has a quote as well, but the answer names just the earlier field 3.
    QTest::newRow("the first field in order")
        << QStringList{"Cite0903", "", "♥", "\""}
        << std::optional(Catalogue::FieldProblem{Kind::Unstorable, 3, QStringLiteral("♥")});
}

void tst_BaseCode::fields() {
    QFETCH(QStringList, fields);
    QFETCH(std::optional<Catalogue::FieldProblem>, problem);
    BaseRecord record;
    for (int field = 1; field <= kFieldCount; ++field) {
        // The record is indexed by field number from 1, the list from 0. For a row that lists
        // fewer fields, value() returns an empty string, so the rest of the record is blank.
        record[static_cast<std::size_t>(field)] = fields.value(field - 1);
    }
    QCOMPARE(Catalogue::firstFieldProblem(record), problem);
}

QTEST_GUILESS_MAIN(tst_BaseCode)
#include "tst_basecode.moc"
