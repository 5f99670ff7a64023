// Code page 932 in both directions, checked: no silent substitutes.
#include "data/Messages.h"
#include "data/storage/Cp932.h"
#include "data/storage/Cp932Converter.h"
#include "data/storage/Cp932Table.h"

#include <QTest>

class tst_Cp932 : public QObject {
    Q_OBJECT
  private slots:
    void decode_data();
    void decode();
    void decodeRefuses_data();
    void decodeRefuses();
    void encodeRefuses_data();
    void encodeRefuses();
    void unencodableListsOnlyTheRefused();
    void tableReadsEveryPairAsTheConverter();
    void tableReadsAsTheConverter_data();
    void tableReadsAsTheConverter();
    void tableWithoutConverterReadsNothing();
};

namespace {

// The table beside the converter it was built from: the same answer, and the
// same text when both read the bytes.
struct TwoReadings {
    Storage::Cp932::Native::Decoder converter;
    Storage::Cp932::ReadingTable table{
        [this](QByteArrayView bytes, QString* text) { return converter.decode(bytes, text); }};

    bool agreeOn(QByteArrayView bytes) {
        QString byConverter;
        QString byTable;
        const bool read = converter.decode(bytes, &byConverter);
        return table.decode(bytes, &byTable) == read && (!read || byTable == byConverter);
    }
};

}  // namespace

void tst_Cp932::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("wave dash is the full-width tilde") << QByteArray("\x81\x60") << QStringLiteral("\uFF5E");
    QTest::newRow("0x5C is the backslash") << QByteArray("C:\\x") << QStringLiteral("C:\\x");
    QTest::newRow("0x5C as a trail byte") << QByteArray("\x83\x5C") << QStringLiteral("ソ");
    QTest::newRow("NEC circled one") << QByteArray("\x87\x40") << QStringLiteral("①");
    QTest::newRow("NEC-selected IBM extension") << QByteArray("\xED\x40") << QStringLiteral("纊");
    QTest::newRow("half-width katakana") << QByteArray("\xB1\xDD") << QStringLiteral("ｱﾝ");
    QTest::newRow("kanji and CR LF") << QByteArray("\x8e\x8e\x8d\xec\r\n") << QStringLiteral("試作\r\n");
    QTest::newRow("control codes as themselves, as Windows reads them")
        << QByteArray("\x1A\x1C\x7F") << QStringLiteral("\u001A\u001C\u007F");
    // Each alone, deep in a line, where a search reads many bytes at a step.
    const QByteArray line(40, 'a');
    const QString text(40, u'a');
    QTest::newRow("0x1A alone") << line + "\x1A" + line << text + QChar(0x1A) + text;
    QTest::newRow("0x1C alone") << line + "\x1C" + line << text + QChar(0x1C) + text;
    QTest::newRow("0x7F alone") << line + "\x7F" + line << text + QChar(0x7F) + text;
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_Cp932::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QString decoded;
    Storage::Cp932::Problem problem;
    QVERIFY2(Storage::Cp932::decode(bytes, &decoded, &problem), qPrintable(Messages::cp932(problem)));
    QCOMPARE(decoded, text);

    // Every text that decodes is stored again as the same text.
    QByteArray encoded;
    QVERIFY2(Storage::Cp932::encode(decoded, &encoded, &problem), qPrintable(Messages::cp932(problem)));
    QString again;
    QVERIFY(Storage::Cp932::decode(encoded, &again));
    QCOMPARE(again, text);
}

void tst_Cp932::decodeRefuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");

    QTest::newRow("lead byte and a blank") << QByteArray("\x81\x20") << 1;
    QTest::newRow("lead byte at the end") << QByteArray("ok\r\nok\r\nx\x82") << 3;
    QTest::newRow("lead byte before CR LF") << QByteArray("ok\r\n\x88\r\nok\r\n") << 2;
    QTest::newRow("unassigned single byte") << QByteArray("\xA0") << 1;
    QTest::newRow("lone 0x80") << QByteArray("a\r\n\x80") << 2;
    QTest::newRow("unassigned double byte") << QByteArray("a\r\nb\r\nc\r\n\x85\x40") << 4;
}

void tst_Cp932::decodeRefuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QString text = QStringLiteral("untouched");
    Storage::Cp932::Problem problem;
    QVERIFY(!Storage::Cp932::decode(bytes, &text, &problem));
    QCOMPARE(text, QStringLiteral("untouched"));
    QCOMPARE(problem.kind, Storage::Cp932::Problem::Kind::Undecodable);
    QCOMPARE(problem.line, line);
    QCOMPARE(
        Messages::cp932(problem),
        QStringLiteral("%1 行目に Shift_JIS（コードページ 932）として読めない文字があります。").arg(line));
}

void tst_Cp932::encodeRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    QTest::newRow("heart") << QStringLiteral("Rose ♥") << QStringLiteral("“♥” (U+2665)");
    QTest::newRow("yen sign has no code of its own")
        << QStringLiteral("¥100") << QStringLiteral("“¥” (U+00A5)");
    QTest::newRow("wave dash of the other mapping")
        << QStringLiteral("a\u301Cb") << QStringLiteral("“\u301C” (U+301C)");
    QTest::newRow("character outside the BMP")
        << QStringLiteral("香\U0001F339") << QStringLiteral("“\U0001F339” (U+1F339)");
    QTest::newRow("first of two") << QStringLiteral("é and ♥") << QStringLiteral("“é” (U+00E9)");
    // Characters one platform's converter writes but never reads back as themselves.
    QTest::newRow("C1 control U+0080") << QStringLiteral("a\u0080") << QStringLiteral("“\u0080” (U+0080)");
    QTest::newRow("private use U+F8F0") << QStringLiteral("\uF8F0") << QStringLiteral("“\uF8F0” (U+F8F0)");
    QTest::newRow("private use U+F86F") << QStringLiteral("\uF86F") << QStringLiteral("“\uF86F” (U+F86F)");
}

void tst_Cp932::encodeRefuses() {
    QFETCH(QString, text);
    QFETCH(QString, named);
    QByteArray bytes("untouched");
    Storage::Cp932::Problem problem;
    QVERIFY(!Storage::Cp932::encode(text, &bytes, &problem));
    QCOMPARE(bytes, QByteArray("untouched"));
    QCOMPARE(problem.kind, Storage::Cp932::Problem::Kind::Unencodable);
    QCOMPARE(
        Messages::cp932(problem),
        QStringLiteral("文字 %1 は Shift_JIS（コードページ 932）のファイルに保存できません。").arg(named));
}

// A refused character must not make the storable ones after it look refused.
void tst_Cp932::unencodableListsOnlyTheRefused() {
    const QList<Storage::Cp932::Problem> found =
        Storage::Cp932::unencodable(QStringLiteral("♥\nあ€\nい♥う"), 10);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].character, QStringLiteral("♥"));
    QCOMPARE(found[0].line, 1);
    QCOMPARE(found[1].character, QStringLiteral("€"));
    QCOMPARE(found[1].line, 2);
}

// Every text of one or two bytes: each single byte, each lead byte with each
// trail byte, and every pair the code page does not have.
void tst_Cp932::tableReadsEveryPairAsTheConverter() {
    TwoReadings readings;
    for (int first = 0; first < 256; ++first) {
        const char one[] = {static_cast<char>(first)};
        QVERIFY2(readings.agreeOn(QByteArrayView(one, 1)), qPrintable(QString::number(first, 16)));
        for (int second = 0; second < 256; ++second) {
            const char two[] = {static_cast<char>(first), static_cast<char>(second)};
            QVERIFY2(readings.agreeOn(QByteArrayView(two, 2)),
                     qPrintable(QString::number(first << 8 | second, 16)));
        }
    }
}

// Longer texts, where the table reads runs of plain bytes sixteen at a step.
void tst_Cp932::tableReadsAsTheConverter_data() {
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray run(15, 'a');
    QTest::newRow("pair across a step") << run + "\x83\x5C" + run + run;
    QTest::newRow("trail byte 0x5C and a run after it") << QByteArray("\x83\x5C\\") + run + run;
    QTest::newRow("lead byte last after a whole step") << run + "a\x82";
    QTest::newRow("unassigned pair after a step") << run + run + "\x85\x40" + run;
    QTest::newRow("control codes inside a step") << QByteArray("ab\x1A\x1C\x7F") + run + "\x1A";
    QTest::newRow("half-width katakana between runs") << run + "\xB1" + run + "\xDD" + run;
    QTest::newRow("lone 0x80 deep in a run") << run + run + "\x80" + run;
    QTest::newRow("kanji lines") << QByteArray("\"\x8e\x8e\x8d\xec\",\"Rose\"\r\n").repeated(7);
    // Every byte at every place of a step, after a pair that moves the step along.
    for (int place = 0; place < 17; ++place) {
        QByteArray bytes = QByteArray(place, 'x') + "\x82\xA0";
        for (int byte = 0; byte < 256; ++byte) {
            bytes += static_cast<char>(byte);
        }
        QTest::addRow("every byte after %d plain ones", place) << bytes + run;
    }
}

void tst_Cp932::tableReadsAsTheConverter() {
    QFETCH(QByteArray, bytes);
    TwoReadings readings;
    QVERIFY(readings.agreeOn(bytes));
    // And at every length: a text may end anywhere in a step or a pair.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QVERIFY2(readings.agreeOn(bytes.first(length)), qPrintable(QString::number(length)));
    }
}

// Not even an empty text: without a converter the error must be told.
void tst_Cp932::tableWithoutConverterReadsNothing() {
    const Storage::Cp932::ReadingTable table{Storage::Cp932::ReadingTable::Read()};
    QString text;
    QVERIFY(!table.decode(QByteArrayView(), &text));
    QVERIFY(!table.decode("abc", &text));
}

QTEST_GUILESS_MAIN(tst_Cp932)
#include "tst_cp932.moc"
