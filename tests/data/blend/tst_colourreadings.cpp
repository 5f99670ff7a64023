// The two colour readings of a base code side by side: registration reads
// characters 5 and 6 from the start and must find 0 to 15; display reads the two
// characters before the last two. On eight-character codes they agree; on longer
// and shorter codes they differ by design.
#include "data/blend/BaseCode.h"

#include <QTest>

using namespace Module1;

class tst_ColourReadings : public QObject {
    Q_OBJECT
  private slots:
    void readings_data();
    void readings();
};

void tst_ColourReadings::readings_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("registerField");  // characters 5 and 6
    QTest::addColumn<bool>("registers");         // registration accepts the colour
    QTest::addColumn<int>("displayIndex");       // what display reads
    QTest::addColumn<int>("slotColour");         // what a slot stores: always a palette index

    // Eight characters: both read the same two characters.
    QTest::newRow("Cite0903: both 9") << "Cite0903" << QStringLiteral("09") << true << 9 << 9;
    QTest::newRow("Cite1503: both 15") << "Cite1503" << QStringLiteral("15") << true << 15 << 15;
    QTest::newRow("Cite1603: both 16, refused and black")
        << "Cite1603" << QStringLiteral("16") << false << 16 << 0;
    QTest::newRow("Cite-103: both -1, refused and black")
        << "Cite-103" << QStringLiteral("-1") << false << -1 << 0;
    QTest::newRow("Cite 903: a blank before the digit")
        << "Cite 903" << QStringLiteral(" 9") << true << 9 << 9;
    QTest::newRow("Cite9.03: a decimal point") << "Cite9.03" << QStringLiteral("9.") << true << 9 << 9;
    QTest::newRow("CiteAB03: letters") << "CiteAB03" << QStringLiteral("AB") << false << 0 << 0;
    QTest::newRow("full-width digits") << "Cite０９03" << QStringLiteral("０９") << false << 0 << 0;
    // Other lengths: registration counts from the start, display from the end.
    QTest::newRow("nine characters") << "Cite09031" << QStringLiteral("09") << true << 90 << 0;
    QTest::newRow("ten characters") << "Citrus1207" << QStringLiteral("us") << false << 12 << 12;
    QTest::newRow("seven characters") << "Cit0903" << QStringLiteral("90") << false << 9 << 9;
    QTest::newRow("six characters") << "Cite09" << QStringLiteral("09") << true << 0 << 0;
    QTest::newRow("five characters") << "Cite7" << QStringLiteral("7") << true << 0 << 0;
    QTest::newRow("four characters") << "Cite" << QStringLiteral("") << false << 0 << 0;
    QTest::newRow("astral name: characters, not UTF-16 units")
        << QString::fromUcs4(U"\U0002000Bite0903") << QStringLiteral("09") << true << 9 << 9;
}

void tst_ColourReadings::readings() {
    QFETCH(QString, code);
    QFETCH(QString, registerField);
    QFETCH(bool, registers);
    QFETCH(int, displayIndex);
    QFETCH(int, slotColour);

    QCOMPARE(registerColourField(code), registerField);
    QCOMPARE(hasRegisterColour(code), registers);
    QCOMPARE(ColorIndexOf(code), displayIndex);
    QCOMPARE(slotColourOf(code), slotColour);
}

QTEST_GUILESS_MAIN(tst_ColourReadings)
#include "tst_colourreadings.moc"
