// The blend's pure rules: the palette, a code's colour index, the base-table
// search, the random draws behind the mosaic and the mosaic's slot bands.
#include "data/blend/BaseCode.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Blend.h"
#include "data/blend/Palette.h"
#include "data/blend/RandomDraws.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace Module1;

namespace {

// A base table of records 1 to n with these codes (an element each, to tell rows apart).
BaseTable catalogueOf(const QStringList& codes) {
    // Column 1 holds the code and column 2 the first element, which place() hands on as element 1.
    // The other columns stay as reset() leaves them, so tests expect elements from 2 upwards to be
    // empty.
    BaseTable table;
    table.reset(static_cast<int>(codes.size()));
    // Records count from 1 while the list counts from 0, hence codes[row - 1]. Row 0 stays free to
    // mean "not found".
    for (int row = 1; row <= codes.size(); ++row) {
        table.set(1, row, codes[row - 1]);
        table.set(2, row, QStringLiteral("element of %1").arg(row));
    }
    return table;
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table whose rows are fed, one run each, to the slot of the same name
// without the suffix.
class tst_Blend : public QObject {
    Q_OBJECT
  private slots:
    void palette_data();
    void palette();
    void colorIndexOf_data();
    void colorIndexOf();
    void findBaseRow_data();
    void findBaseRow();
    void placeInSlot_data();
    void placeInSlot();
    void refreshKeepsCodesAndElements();
    void randomPickRefusal_data();
    void randomPickRefusal();
    void randomPickAvoidsOnlyFirstN();
    void pinnedSequence();
    void everyTickIsAPermutation();
    void drawsAreUniform();
    void mosaicBands_data();
    void mosaicBands();
};

void tst_Blend::palette_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Each entry is red, green, blue. Navy (1) and maroon (4) mirror each other, as do blue (9)
    // and red (12), so a swap of the red and blue channels would fail here.
    const int colours[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (int index = 0; index < 16; ++index) {
        QTest::addRow("%d", index) << index << colours[index][0] << colours[index][1] << colours[index][2];
    }
}

void tst_Blend::palette() {
    QFETCH(int, index);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    // The colour is packed as 0xRRGGBB: index 4 gives 0x800000, which the shifts below split into
    // 128, 0 and 0.
    const quint32 rgb = QBColor(index);
    QCOMPARE(int((rgb >> 16) & 0xFF), red);
    QCOMPARE(int((rgb >> 8) & 0xFF), green);
    QCOMPARE(int(rgb & 0xFF), blue);
}

void tst_Blend::colorIndexOf_data() {
    QTest::addColumn<QString>("code");
    // The number as read, with no limit to the palette: it may be -1 or 99.
    QTest::addColumn<int>("index");       // ColorIndexOf
    QTest::addColumn<int>("slotColour");  // what a slot stores: always a palette index

    QTest::newRow("eight characters") << "Cite0903" << 9 << 9;
    QTest::newRow("colour 15") << "Cite1503" << 15 << 15;
    QTest::newRow("colour 00") << "Cite0001" << 0 << 0;
    QTest::newRow("longer: counted from the end") << "Citrus1207" << 12 << 12;
    // Without its last two characters the code is Cit03123, whose last two read 23. That is above
    // 15, so the slot stores 0.
    QTest::newRow("longer, start would say 03") << "Cit0312345" << 23 << 0;
    QTest::newRow("seven characters") << "Cit0903" << 9 << 9;
    // There are not four characters to count back over, so reading starts at the first one: 70 out
    // of 703, not 7.
    QTest::newRow("three characters: first two") << "703" << 70 << 0;
    QTest::newRow("two characters") << "12" << 12 << 12;
    QTest::newRow("one character") << "7" << 7 << 7;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("letters") << "CiteAB03" << 0 << 0;
    // Digits count up to the first character that cannot belong to a number: 9A gives 9, while A9
    // in the next row gives 0 because nothing precedes the letter.
    QTest::newRow("digit then letter") << "Cite9A03" << 9 << 9;
    QTest::newRow("letter then digit") << "CiteA903" << 0 << 0;
    QTest::newRow("leading blank") << "Cite 703" << 7 << 7;
    QTest::newRow("plus sign") << "Cite+703" << 7 << 7;
    QTest::newRow("negative: black") << "Cite-103" << -1 << 0;
    QTest::newRow("16: black") << "Cite1603" << 16 << 0;
    QTest::newRow("99: black") << "Cite9903" << 99 << 0;
    QTest::newRow("digit and point") << "Cite9.03" << 9 << 9;
    // The field is .5, which lies halfway between 0 and 1 and goes to the even 0. Rounding halves
    // up would give 1.
    QTest::newRow("point and 5: half to even") << "Cite.503" << 0 << 0;
    QTest::newRow("point and 9: rounds up") << "Cite.903" << 1 << 1;
    QTest::newRow("full-width digits are not digits") << "Cite０９03" << 0 << 0;
    QTest::newRow("Japanese name") << "シトラス1103" << 11 << 11;
}

void tst_Blend::colorIndexOf() {
    QFETCH(QString, code);
    QFETCH(int, index);
    QFETCH(int, slotColour);
    QCOMPARE(ColorIndexOf(code), index);
    QCOMPARE(slotColourOf(code), slotColour);
}

void tst_Blend::findBaseRow_data() {
    QTest::addColumn<QStringList>("catalogue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("row");

    const QStringList three{"Alfa0101", "Beta0202", "Cite0903"};
    QTest::newRow("first") << three << "Alfa0101" << 1;
    QTest::newRow("last") << three << "Cite0903" << 3;
    QTest::newRow("absent") << three << "Dove0404" << 0;
    QTest::newRow("other letter case") << three << "cite0903" << 0;
    QTest::newRow("empty code") << three << "" << 0;
    // The search ends at the first empty code, so Cite0903 in row 3 is never reached although it
    // is in the table.
    QTest::newRow("stops at an empty code") << QStringList{"Alfa0101", "", "Cite0903"} << "Cite0903" << 0;
    QTest::newRow("before an empty code") << QStringList{"Alfa0101", "", "Cite0903"} << "Alfa0101" << 1;
    QTest::newRow("duplicate: the first") << QStringList{"Alfa0101", "Alfa0101"} << "Alfa0101" << 1;
    QTest::newRow("empty catalogue") << QStringList{} << "Alfa0101" << 0;
}

void tst_Blend::findBaseRow() {
    QFETCH(QStringList, catalogue);
    QFETCH(QString, code);
    QFETCH(int, row);
    // The leading :: is needed: inside this class the plain name means the test slot, which takes
    // no arguments.
    QCOMPARE(::findBaseRow(catalogueOf(catalogue), code), row);
}

void tst_Blend::placeInSlot_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("element1");

    QTest::newRow("found") << "Cite0903" << 2 << 9 << "element of 2";
    // Row 0 is what findBaseRow gives for an absent code. The slot keeps the code, but its colour
    // is 0 and not the 12 that the code itself would read as.
    QTest::newRow("not in the catalogue: black, no elements") << "Gone1203" << 0 << 0 << "";
    QTest::newRow("found, colour outside the palette: black") << "Odd_9903" << 1 << 0 << "element of 1";
    // Row 1 does exist in the table, so this shows that an empty code wins over a valid row:
    // nothing is copied from it.
    QTest::newRow("empty code: an empty slot") << "" << 1 << 0 << "";
}

void tst_Blend::placeInSlot() {
    QFETCH(QString, code);
    QFETCH(int, row);
    QFETCH(int, colour);
    QFETCH(QString, element1);
    const BaseTable table = catalogueOf({"Odd_9903", "Cite0903"});
    Blend blend;
    // The slot is filled beforehand so that leftovers show: place() must replace the whole slot,
    // and element 5 must come out empty in the loop below.
    blend.slot(3).code = QStringLiteral("Prev0101");
    blend.slot(3).elements[positionOf(5)] = QStringLiteral("previous");

    blend.place(3, code, table, row);
    QCOMPARE(blend.ChoiceCode(3), code);
    QCOMPARE(blend.ChoiceColor(3), colour);
    QCOMPARE(blend.ChoiceSeibun(3, 1), element1);
    for (int element = 2; element <= kElementCount; ++element) {
        QCOMPARE(blend.ChoiceSeibun(3, element), QString());
    }
    // No other slot is touched.
    for (int slot : {1, 2, 4, 5, 6}) {
        QVERIFY(blend.ChoiceCode(slot).isEmpty());
    }
}

void tst_Blend::refreshKeepsCodesAndElements() {
    Blend blend;
    const BaseTable before = catalogueOf({"Alfa0101", "Cite0903"});
    blend.place(1, QStringLiteral("Cite0903"), before, 2);
    blend.place(2, QStringLiteral("Alfa0101"), before, 1);
    // The catalogue is read again without Cite0903.
    blend.refreshColours(catalogueOf({"Alfa0101"}));
    QCOMPARE(blend.ChoiceCode(1), QStringLiteral("Cite0903"));
    // The colour was 9 until the refresh. A code that the new table lacks turns black, yet its
    // code and elements stay as they were placed.
    QCOMPARE(blend.ChoiceColor(1), 0);
    QCOMPARE(blend.ChoiceSeibun(1, 1), QStringLiteral("element of 2"));
    QCOMPARE(blend.ChoiceColor(2), 1);
    QCOMPARE(blend.ChoiceColor(3), 0);
}

void tst_Blend::randomPickRefusal_data() {
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("refused");

    // A pick is refused when n is at least the number of values in the range, upper - lower + 1.
    // Only the count matters: the listed values here are all -1000 and exclude nothing, yet 30 of
    // them against 1 to 30 are refused.
    QTest::newRow("30 values, 30 to avoid") << 1 << 30 << 30 << true;
    QTest::newRow("30 values, 29 to avoid") << 1 << 30 << 29 << false;
    QTest::newRow("upper below lower") << 5 << 4 << 1 << true;
    QTest::newRow("one value, one to avoid") << 7 << 7 << 1 << true;
    QTest::newRow("two values, one to avoid") << 7 << 8 << 1 << false;
}

void tst_Blend::randomPickRefusal() {
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, n);
    QFETCH(bool, refused);
    // Values that exclude nothing in range, so a pick that draws returns at once.
    const std::vector<int> values(static_cast<std::size_t>(std::max(n, 0)), -1000);
    RandomGenerator random;
    // Copied before the pick, so it keeps the starting state. If the pick used up even one draw,
    // the two next() calls below would differ.
    RandomGenerator ahead = random;
    const std::optional<int> picked = random.RandomPick(lower, upper, n, values);

    if (refused) {
        QCOMPARE(picked, std::nullopt);
        // No draw was made: the generator is where it was.
        QCOMPARE(random.next(), ahead.next());
    } else {
        QVERIFY(picked && *picked >= lower && *picked <= upper);
    }
}

void tst_Blend::randomPickAvoidsOnlyFirstN() {
    // 2 is listed but beyond n, so it may come; 1 and 3 may not.
    RandomGenerator random;
    const std::vector<int> values{1, 3, 2};
    for (int draw = 0; draw < 200; ++draw) {
        QCOMPARE(random.RandomPick(1, 3, 2, values), 2);
    }
    // With nothing to avoid every value of the range comes, both ends included.
    const std::vector<int> none;
    QList<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        // A refusal becomes -100, outside the range, so the check on the next line catches it.
        const int picked = random.RandomPick(-2, 2, 0, none).value_or(-100);
        QVERIFY(picked >= -2 && picked <= 2);
        if (!seen.contains(picked)) {
            seen << picked;
        }
    }
    // Values were collected in the order drawn, so they are sorted before being compared with the
    // full range.
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, (QList<int>{-2, -1, 0, 1, 2}));
}

void tst_Blend::pinnedSequence() {
    // The sequence every run of the program starts with, computed independently
    // from the generator's definition; a change here changes every user's mosaics.
    const MosaicDraw first = {21, 4, 10, 8, 15, 26, 22, 28, 5,  18, 13, 23, 25, 24, 12,
                              30, 9, 7,  2, 14, 20, 16, 1,  11, 6,  3,  17, 29, 27, 19};
    const MosaicDraw second = {9,  21, 14, 1,  25, 20, 13, 5,  3,  7,  11, 28, 8, 17, 12,
                               19, 16, 30, 18, 15, 10, 2,  22, 29, 27, 4,  26, 6, 24, 23};
    RandomGenerator random;
    QCOMPARE(drawMosaic(random), first);
    // The same generator carries on, so the second mosaic depends on exactly how many draws the
    // first one used, repeated picks included.
    QCOMPARE(drawMosaic(random), second);

    RandomGenerator fresh;
    // These two draws lead to the first two tiles above: 0.68098 * 30 is 20.43, cut to 20, plus 1
    // gives 21; 0.10338 * 30 is 3.10 and gives 4.
    QCOMPARE(fresh.next(), 0.6809821113943263);
    QCOMPARE(fresh.next(), 0.10338353352806284);
}

void tst_Blend::everyTickIsAPermutation() {
    RandomGenerator random;
    for (int tick = 0; tick < 200; ++tick) {
        MosaicDraw draw = drawMosaic(random).value();
        // Once sorted, a permutation of 1 to 30 has i + 1 at index i. A repeated value pushes
        // another out and breaks that: with 7 drawn twice and 12 missing, index 7 holds 7 instead
        // of 8.
        std::sort(draw.begin(), draw.end());
        for (int i = 0; i < kTileCount; ++i) {
            QCOMPARE(draw[static_cast<std::size_t>(i)], i + 1);
        }
    }
}

void tst_Blend::drawsAreUniform() {
    // 30,000 picks from 1 to 30: every value near 1,000 times (a fixed sequence, so
    // the check is deterministic). A floor or range slip would empty one end.
    std::array<int, 31> counts{};
    const std::vector<int> none;
    RandomGenerator random;
    for (int draw = 0; draw < 30000; ++draw) {
        // A refusal becomes 0 and fails the range check, which also keeps the index into counts
        // within its 31 places. Place 0 stays unused.
        const int picked = random.RandomPick(1, 30, 0, none).value_or(0);
        QVERIFY(picked >= 1 && picked <= 30);
        ++counts[static_cast<std::size_t>(picked)];
    }
    for (int value = 1; value <= 30; ++value) {
        // With 30,000 picks the spread around 1,000 is about 31 (one standard deviation), so the
        // limits of 150 either way leave nearly five times that.
        QVERIFY2(
            counts[static_cast<std::size_t>(value)] > 850 && counts[static_cast<std::size_t>(value)] < 1150,
            qPrintable(
                QStringLiteral("%1 drawn %2 times").arg(value).arg(counts[static_cast<std::size_t>(value)])));
    }
}

void tst_Blend::mosaicBands_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("slot");
    // Both ends of every band, and the values just outside, which give slot 0. The bands are 12,
    // 8, 4, 3, 2 and 1 values wide, 30 in all. As a draw holds each of 1 to 30 once, those widths
    // are also how many of its values fall to slots 1 to 6.
    const std::pair<int, int> rows[] = {{0, 0},  {1, 1},  {12, 1}, {13, 2}, {20, 2}, {21, 3}, {24, 3},
                                        {25, 4}, {27, 4}, {28, 5}, {29, 5}, {30, 6}, {31, 0}, {-1, 0}};
    for (const auto& [value, slot] : rows) {
        QTest::addRow("%d", value) << value << slot;
    }
}

void tst_Blend::mosaicBands() {
    QFETCH(int, value);
    QFETCH(int, slot);
    QCOMPARE(mosaicSlotOf(value), slot);
}

// Starts a QCoreApplication rather than a GUI one, so the test needs no display. The .moc include
// after it is required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_Blend)
#include "tst_blend.moc"
