// Text on the palette's colours: the one rule of the slot labels and the recipe
// grid (the desktop's window-text colour where it reads at 4.5:1, else black or
// white), for each of the 16 colours under a light and a dark desktop theme.
#include "data/blend/Palette.h"

#include <QTest>

using namespace Module1;

class tst_Palette : public QObject {
    Q_OBJECT
  private slots:
    void textColourOn_data();
    void textColourOn();
};

void tst_Palette::textColourOn_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("windowText");  // the desktop theme's
    QTest::addColumn<quint32>("expected");
    QTest::addColumn<double>("contrast");  // WCAG 2's ratio of the text on the colour

    constexpr quint32 light = 0x000000;  // a light theme writes black
    constexpr quint32 dark = 0xFCFCFC;   // a dark one nearly white
    constexpr quint32 black = 0x000000;
    constexpr quint32 white = 0xFFFFFF;
    const struct {
        const char* name;
        quint32 onLight;
        double lightContrast;
        quint32 onDark;
        double darkContrast;
    } rows[kPaletteSize] = {
        {"00 black", white, 21.00, dark, 20.47},   {"01 navy", white, 16.01, dark, 15.60},
        {"02 green", white, 5.14, dark, 5.01},     {"03 teal", white, 4.77, dark, 4.65},
        {"04 maroon", white, 10.95, dark, 10.67},  {"05 purple", white, 9.42, dark, 9.18},
        {"06 olive", light, 5.01, black, 5.01},    {"07 silver", light, 11.54, black, 11.54},
        {"08 grey", light, 5.32, black, 5.32},     {"09 blue", white, 8.59, dark, 8.38},
        {"10 lime", light, 15.30, black, 15.30},   {"11 aqua", light, 16.75, black, 16.75},
        {"12 red", light, 5.25, black, 5.25},      {"13 fuchsia", light, 6.70, black, 6.70},
        {"14 yellow", light, 19.56, black, 19.56}, {"15 white", light, 21.00, black, 21.00},
    };
    for (int index = 0; index < kPaletteSize; ++index) {
        const auto& row = rows[index];
        QTest::addRow("%s, light theme", row.name) << index << light << row.onLight << row.lightContrast;
        QTest::addRow("%s, dark theme", row.name) << index << dark << row.onDark << row.darkContrast;
    }
}

void tst_Palette::textColourOn() {
    QFETCH(int, index);
    QFETCH(quint32, windowText);
    QFETCH(quint32, expected);
    QFETCH(double, contrast);
    const quint32 chosen = Module1::textColourOn(QBColor(index), windowText);
    QCOMPARE(chosen, expected);
    QVERIFY2(qAbs(contrastRatio(QBColor(index), chosen) - contrast) < 0.01,
             qPrintable(QString::number(contrastRatio(QBColor(index), chosen))));
    QVERIFY(contrastRatio(QBColor(index), chosen) >= 4.5);
}

QTEST_GUILESS_MAIN(tst_Palette)
#include "tst_palette.moc"
