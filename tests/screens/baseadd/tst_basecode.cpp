// The base code check: the colour field, the duplicate search over the register
// list's texts, and which of the two messages shows.
#include "screens/baseadd/BaseCodeError.h"
#include "tests/support/BoxTexts.h"
#include "tests/support/GuiFixture.h"

#include <QTest>

namespace {}  // namespace

// Drives BaseCodeError through a table of codes. Each row of check_data() gives a code, the stored
// codes, a record number and the expected message, and check() runs once per row, comparing both
// the returned flag and the boxes that came up.
class tst_BaseCode : public GuiFixture {
    Q_OBJECT
  private slots:
    void check_data();
    void check();
};

// Qt Test pairs this with check() by the _data suffix. Column names and types must match the
// QFETCH calls there, and each row must stream its four values in column order.
void tst_BaseCode::check_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("stored");  // the codes of records 1, 2, ... as the list shows them
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("message");  // empty: accepted

    const QStringList none;
    QTest::newRow("Cite0903 on an empty catalogue") << "Cite0903" << none << 1 << QString();
    // The colour is read from the fifth and sixth characters, so "Cite1503" gives "15". This row
    // and the next two pin the range: 0 and 15 pass, 16 is refused.
    QTest::newRow("colour 15") << "Cite1503" << none << 1 << QString();
    QTest::newRow("colour 00") << "Cite0003" << none << 1 << QString();
    QTest::newRow("colour 16") << "Cite1603" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("colour field not numeric") << "CiteAB03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("no colour field") << "Cit" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("four characters") << "Cite" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("empty code") << "" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("colour -1") << "Cite-103" << none << 1 << BoxTexts::kCodeFormat;
    // One character is enough for the field: "5" is read as 5.
    QTest::newRow("five characters, one digit") << "Cite5" << none << 1 << QString();
    QTest::newRow("five characters, a letter") << "CiteX" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("9 and a point is 9") << "Cite9.03" << none << 1 << QString();
    // The field is ".5", so a fraction within the range is accepted too.
    QTest::newRow("a point and 5 is 0.5") << "Cite.503" << none << 1 << QString();
    QTest::newRow("a point alone") << "Cite.x03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("two points") << "Cite..03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("plus sign") << "Cite+703" << none << 1 << QString();
    QTest::newRow("a sign alone") << "Cite+ 03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("blank before") << "Cite 703" << none << 1 << QString();
    QTest::newRow("blank after") << "Cite7 03" << none << 1 << QString();
    QTest::newRow("two blanks") << "Cite  03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("full-width digits") << "Cite０９03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("thousands separator") << "Cite1,03" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("currency sign") << "Cite$103" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("yen sign") << "Cite¥103" << none << 1 << BoxTexts::kCodeFormat;
    QTest::newRow("exponent") << "Cite1e03" << none << 1 << BoxTexts::kCodeFormat;
    // These four characters take more than four bytes in UTF-8, so counting bytes would miss the
    // "09".
    QTest::newRow("Japanese name counts one a character") << "シトラス0903" << none << 1 << QString();
    // Each of these letters takes two QChars. Indexing by QChar would pick the third letter as the
    // colour field instead of "09".
    QTest::newRow("a character beyond the basic plane counts as one")
        << QStringLiteral("\U0001D49C\U0001D49C\U0001D49C\U0001D49C0903") << none << 1 << QString();
    QTest::newRow("length and number are not checked") << "Cite09" << none << 1 << QString();

    const QStringList cite{"Cite0903"};
    QTest::newRow("duplicate at the new position") << "Cite0903" << cite << 2 << BoxTexts::kCodeDuplicate;
    // Record 1 is the one being checked, so its own entry "1  Cite0903" must not count as a
    // duplicate.
    QTest::newRow("same code on its own record") << "Cite0903" << cite << 1 << QString();
    QTest::newRow("other letter case") << "cite0903" << cite << 2 << QString();
    QTest::newRow("trailing blank") << "Cite0903 " << cite << 2 << QString();
    // The search is for the code anywhere in an entry's text, so "Rose01" is found in "1
    // Rose0101". The next row shows it does not work the other way round.
    QTest::newRow("Rose01 inside Rose0101")
        << "Rose01" << QStringList{"Rose0101"} << 2 << BoxTexts::kCodeDuplicate;
    QTest::newRow("Rose0101 beside Rose01") << "Rose0101" << QStringList{"Rose01"} << 2 << QString();
    // With record 1 skipped, the match comes from "2  Rose0102".
    QTest::newRow("own entry skipped, another one found")
        << "Rose01" << QStringList{"Rose0101", "Rose0102"} << 1 << BoxTexts::kCodeDuplicate;
    QTest::newRow("found twice, told once")
        << "Rose01" << QStringList{"Rose0101", "Rose0102"} << 3 << BoxTexts::kCodeDuplicate;
    // "  ab01" is no part of the code ab0101, only of its entry "1  ab0101".
    QTest::newRow("the entry's blanks are part of its text")
        << "  ab01" << QStringList{"ab0101"} << 2 << BoxTexts::kCodeDuplicate;
    // Colour 16 is out of range and the code is also stored at record 1, yet one message is
    // expected, so the format check takes precedence.
    QTest::newRow("refused for both: only the format message")
        << "Cite1603" << QStringList{"Cite1603"} << 2 << BoxTexts::kCodeFormat;
}

void tst_BaseCode::check() {
    QFETCH(QString, code);
    QFETCH(QStringList, stored);
    QFETCH(int, recNo);
    QFETCH(QString, message);

    QStringList entries;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // Builds the list text as the record number from 1, two blanks, then the code, such as "1
        // Rose0101". The number is filled in first, so a percent sign in a code is not taken for a
        // placeholder.
        entries << QStringLiteral("%1  %2").arg(i + 1).arg(stored[i]);
    }
    // The answer has to be in place before the call, because the box comes up during it.
    if (!message.isEmpty()) {
        boxes().answer(Desktop::Answer::Ok);
    }
    // True means the code was refused.
    QCOMPARE(BaseCodeError(code, entries, recNo), !message.isEmpty());
    // Comparing the whole list also catches a second box or one on an accepted code.
    QCOMPARE(boxes().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(boxes().last().style, (Desktop::BoxStyle{}));
        QCOMPARE(boxes().last().title, Desktop::applicationTitle());
    }
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(tst_BaseCode)
#include "tst_basecode.moc"
