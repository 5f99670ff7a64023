// The register screen: its layout, stepping through records, entering and changing
// them, what "Save and End" writes (or keeps) and how the screen is left.
#include "app/Screens.h"
#include "app/desktop/Desktop.h"
#include "blend/BaseTable.h"
#include "screens/baseadd/frmBaseAdd.h"
#include "storage/FileSystem.h"
#include "support/BoxScript.h"
#include "support/FileSizeLimit.h"
#include "support/GuiTest.h"
#include "support/HeldOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace Module1;

namespace {

const QString kFormat =
    QStringLiteral("ベース名エラーの為登録出来ません！\nName(XXXX)+Color(00 ～ 15)+Number(00 ～)");
const QString kDuplicate = QStringLiteral("ベース名が重複しています！ 名前を変更して下さい");
const QString kSaveQuestion = QStringLiteral("[VBdata\\ベース情報.txt]を保存して終了しますか？");
const QString kSaveTitle = QStringLiteral("ベースデータ保存");
const QString kFolderQuestion = QStringLiteral("データフォルダがありません。フォルダを作成しますか？");
const QString kSaveFailed = QStringLiteral("[VBdata\\ベース情報.txt] を保存できません。");
const QString kReadFailed = QStringLiteral("[VBdata\\ベース情報.txt] を読み込めません。");
const QString kNotConfirmed = QStringLiteral(
    "[VBdata\\ベース情報.txt] は書き込みましたが、ディスクに記録されたことを確かめられません。");

// A record as "code|element 1|...|element 5", trailing empty fields left off.
QString joined(QStringList fields) {
    while (!fields.isEmpty() && fields.constLast().isEmpty()) {
        fields.removeLast();
    }
    return fields.join(u'|');
}

QByteArray catalogueBytes(const QStringList& records) {
    QStringList lines;
    for (const QString& record : records) {
        const QStringList fields = record.split(u'|');
        lines << TestProgram::baseLine(fields.first(), fields.mid(1));
    }
    return TestProgram::sjisLines(lines);
}

frmBaseAdd* screen() {
    return Screens::baseAdd();
}

template <class T>
T* control(const QString& name) {
    return GuiTest::find<T>(screen(), name);
}

QLineEdit* box(int i) {
    return control<QLineEdit>(QStringLiteral("txtBaseData_%1").arg(i));
}
QListWidget* list() {
    return control<QListWidget>(QStringLiteral("lstIchilan"));
}

QString boxes() {
    QStringList texts;
    for (int i = 0; i < kFieldCount; ++i) {
        texts << box(i)->text();
    }
    return joined(texts);
}

QStringList entries() {
    QStringList texts;
    for (int row = 0; row < list()->count(); ++row) {
        texts << list()->item(row)->text();
    }
    return texts;
}

int selectedRow() {
    const QList<QListWidgetItem*> selected = list()->selectedItems();
    return selected.isEmpty() ? -1 : list()->row(selected.first());
}

QStringList table() {
    QStringList records;
    for (int record = 1; record <= screen()->RecCount; ++record) {
        QStringList fields;
        for (int field = 1; field <= kFieldCount; ++field) {
            fields << BaseData(field, record);
        }
        records << joined(fields);
    }
    return records;
}

// Steps a test can take:
//   open           the cover comes up and its "Base Register" is clicked
//   <button name>  a mouse click on that button of the register screen
//   call:<button>  the button pressed without the mouse (the focus stays)
//   pick:<row>     a mouse click on that list entry
//   down           the Down key in the list
//   focus:<name>   the focus put on a control
//   set:<i>:<text> the text typed into txtBaseData(i)
//   close          the window closed from its frame
//   reopen         "Base Register" on the cover again
//   limit, unlimit the file size limit imposed (at the catalogue's present size) or lifted
//   hold, release  the catalogue held open by another program (Windows), or let go
//   fail:sync      the next sync of a file in the data folder fails (EIO), as on a failing disk
//   fail:folder    the next sync of the data folder itself fails, after the file was replaced (the
//                  backup folder is made first, as by an earlier save: making it syncs the data folder too)
void run(const QStringList& steps, TestProgram& program, FileSizeLimit& limit) {
    std::optional<HeldOpen> holder;
    for (const QString& step : steps) {
        const QStringList parts = step.split(u':');
        if (step == u"open") {
            Screens::start();
            GuiTest::click(Screens::form(Screen::Cover), QStringLiteral("cmdToroku"));
        } else if (step == u"reopen") {
            GuiTest::click(Screens::form(Screen::Cover), QStringLiteral("cmdToroku"));
        } else if (step.startsWith(u"cmd")) {
            GuiTest::click(screen(), step);
        } else if (parts[0] == u"call") {
            control<QPushButton>(parts[1])->click();
        } else if (parts[0] == u"pick") {
            QListWidgetItem* item = list()->item(parts[1].toInt());
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        } else if (step == u"down") {
            QTest::keyClick(list(), Qt::Key_Down);
        } else if (parts[0] == u"focus") {
            control<QWidget>(parts[1])->setFocus();
        } else if (parts[0] == u"set") {
            box(parts[1].toInt())->setText(parts.mid(2).join(u':'));
        } else if (step == u"close") {
            screen()->close();
        } else if (step == u"limit") {
            QVERIFY(limit.impose(QFileInfo(program.basePath()).size()));
        } else if (step == u"unlimit") {
            limit.lift();
        } else if (step == u"hold") {
            holder.emplace(program.basePath());
            QVERIFY(holder->isHeld());
        } else if (step == u"release") {
            holder.reset();
        } else if (parts[0] == u"fail") {
            QVERIFY(QDir().mkpath(program.dataFolder() + QStringLiteral("/backup")));
            const int io = FileSystem::codeFor(FileSystem::Cause::InputOutput);
            FileSystem::injectFailure(
                parts[1] == u"sync" ? FileSystem::Step::Sync : FileSystem::Step::SyncFolder, io,
                QStringLiteral("VBdata"));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        GuiTest::settle();
    }
}

}  // namespace

class tst_BaseAdd : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void swatches();
    void legendUnderSwatches();
    void tabOrder();
    void counterOfALargeCatalogue();
    void records_data();
    void records();
    void saveAndEnd_data();
    void saveAndEnd();
    void unreadableCatalogue_data();
    void unreadableCatalogue();
};

void tst_BaseAdd::initTestCase() {
    // The fonts the program itself uses, so that captions are measured as they show.
    Desktop::install(*qApp);
}

void tst_BaseAdd::layout_data() {
    QTest::addColumn<GuiTest::ControlRow>("control");

    // Captions in the screen's 9 pt (12 pixels) may be drawn up to 2 pixels smaller to fit.
    QString legend;
    for (int i = 0; i < 16; ++i) {
        legend += QStringLiteral("       ") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    QList<GuiTest::ControlRow> rows = {
        {"Label2", {48, 96, 57, 17}, "QBColor(i)", 12, false, {}, 2},
        {"Label3", {104, 96, 649, 25}, legend, 12, false, {}, 2},
        {"Label4", {56, 136, 89, 17}, "Base Registerd", 12, false, {}, 2},
        {"lstIchilan", {24, 160, 129, 340}, {}, 16, true},
        {"Label5", {648, 144, 49, 25}, "Rec. No.", 12, false, {}, 2},
        {"lblRec", {656, 176, 65, 41}, "1/新規", 16, true},
        {"Label6", {296, 168, 129, 17}, "*Base Code Standard", 12, false, {}, 2},
        {"Label7", {336, 192, 193, 17}, "Name(XXXX)+Color(00)+Number(00)", 12, false, {}, 2},
        {"Label1_0", {248, 224, 97, 25}, "Base Code", 16, true},
        {"txtBaseData_0", {360, 216, 153, 33}, "", 16, true},
    };
    for (int i = 1; i <= 5; ++i) {
        const int y = 240 + 48 * i;
        rows.append({QStringLiteral("Label1_%1").arg(i),
                     {160, y, 81, i == 2 ? 17 : 25},
                     QStringLiteral("Element %1").arg(i),
                     16,
                     true,
                     {},
                     2});
        rows.append({QStringLiteral("txtBaseData_%1").arg(i), {248, y - 8, 337, 33}, "", 16, true});
    }
    rows += {
        {"cmdRew", {608, 232, 49, 49}, "<<", 16, true, {192, 192, 255}},
        {"cmdFF", {680, 232, 49, 49}, ">>", 16, true, {192, 192, 255}},
        {"cmdAdd", {608, 328, 121, 41}, "Data Setting", 16, true, {128, 255, 128}},
        {"cmdModori", {608, 392, 121, 41}, "Back to Menu", 16, true, {255, 255, 128}},
        {"cmdExit", {608, 456, 121, 41}, "Save and End", 16, true, {255, 192, 128}},
    };
    for (const GuiTest::ControlRow& row : rows) {
        QTest::newRow(qPrintable(row.name)) << row;
    }
}

void tst_BaseAdd::layout() {
    QFETCH(GuiTest::ControlRow, control);

    GuiTestProgram program;
    QVERIFY(Screens::load(Screen::BaseAdd));
    QCOMPARE(screen()->windowTitle(), QStringLiteral("Base Register"));
    QCOMPARE(screen()->size(), QSize(792, 573));
    CHECKED(GuiTest::verifyControl(screen(), control));
}

void tst_BaseAdd::swatches() {
    GuiTestProgram program;
    QVERIFY(Screens::load(Screen::BaseAdd));
    for (int i = 0; i < 16; ++i) {
        auto* swatch = control<QLabel>(QStringLiteral("Picture2_%1").arg(i));
        QCOMPARE(swatch->geometry(), QRect(120 + 40 * i, 56, 33, 33));
        QCOMPARE(swatch->grab().toImage().pixelColor(16, 16), GuiTest::paletteColour(i));
    }
}

void tst_BaseAdd::legendUnderSwatches() {
    GuiTestProgram program;
    QVERIFY(Screens::load(Screen::BaseAdd));
    auto* legend = control<QLabel>(QStringLiteral("Label3"));
    const QImage image = legend->grab().toImage();
    // Runs of columns holding ink, joined across the small gaps inside a number.
    QList<QPair<int, int>> numbers;
    int gap = 1000;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            ink = image.pixelColor(x, y).lightness() < 128;
        }
        if (!ink) {
            ++gap;
        } else {
            if (gap > 6) {
                numbers.append({x, x});
            }
            numbers.last().second = x;
            gap = 0;
        }
    }
    QCOMPARE(numbers.size(), 16);
    for (int i = 0; i < 16; ++i) {
        // Each number centred under its swatch, within the rounding of a glyph's ink.
        const double centre = legend->x() + (numbers[i].first + numbers[i].second) / 2.0;
        const double swatchCentre = 120 + 40 * i + 16.5;
        QVERIFY2(
            qAbs(centre - swatchCentre) <= 2,
            qPrintable(
                QStringLiteral("number %1 at %2, its swatch at %3").arg(i).arg(centre).arg(swatchCentre)));
    }
}

void tst_BaseAdd::tabOrder() {
    GuiTestProgram program;
    Screens::show(Screen::BaseAdd);
    QCOMPARE(screen()->focusWidget(), box(0));

    QStringList expected{"txtBaseData_0", "txtBaseData_1", "txtBaseData_2", "txtBaseData_3", "txtBaseData_4",
                         "txtBaseData_5", "cmdAdd",        "cmdExit",       "cmdRew",        "cmdFF"};
    for (int i = 0; i < 16; ++i) {
        expected << QStringLiteral("Picture2_%1").arg(i);
    }
    expected << "cmdModori"
             << "lstIchilan";
    QCOMPARE(GuiTest::tabStops(screen(), box(0)), expected);
}

void tst_BaseAdd::counterOfALargeCatalogue() {
    // Past the 16-bit record numbers, and wide enough to overflow the counter's label at 12 pt.
    const int count = 40000;
    QStringList lines;
    for (int r = 1; r <= count; ++r) {
        lines << TestProgram::baseLine(QStringLiteral("B%1").arg(r, 5, 10, QLatin1Char('0')) +
                                       QStringLiteral("0101"));
    }
    GuiTestProgram program;
    program.writeBase(TestProgram::sjisLines(lines));
    Screens::show(Screen::BaseAdd);
    auto* counter = control<QLabel>(QStringLiteral("lblRec"));

    const QList<std::pair<QString, QString>> steps = {
        {"open", "1/40000"}, {"End", "40000/40000"}, {"cmdFF", "40001/新規"}, {"cmdRew", "40000/40000"}};
    for (const auto& [step, text] : steps) {
        if (step == u"End") {
            list()->setFocus();
            QTest::keyClick(list(), Qt::Key_End);
        } else if (step != u"open") {
            GuiTest::click(screen(), step);
        }
        QCOMPARE(counter->text(), text);
        QVERIFY2(QFontMetricsF(counter->font()).horizontalAdvance(text) <= counter->width(),
                 qPrintable(text));
        QVERIFY(counter->font().bold());
    }
    QCOMPARE(screen()->RecNo, count);
    QCOMPARE(boxes(), QStringLiteral("B400000101"));
}

void tst_BaseAdd::records_data() {
    QTest::addColumn<QStringList>("catalogue");  // records as "code|e1|..."; none: no file; {""}: 0 bytes
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");  // each answered OK
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("shown");  // the six boxes as "code|e1|..."
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("focus");  // empty: not checked
    QTest::addColumn<QStringList>("records");

    const QStringList none;
    const QStringList one{"Cite0903|Rose|Musk"};
    const QStringList oneEntry{"1  Cite0903"};
    const QStringList two{"Zeta0101|z1|z2", "Alfa0202|a1"};
    const QStringList twoEntries{"1  Zeta0101", "2  Alfa0202"};
    const QStringList four{"Zeta0101|z", "Alfa0202|a", "Musk0303|m", "Oud0404|o"};
    const QStringList fourEntries{"1  Zeta0101", "2  Alfa0202", "3  Musk0303", "4  Oud0404"};

    QTest::newRow("empty catalogue") << none << QStringList{"open"} << none << "1/新規"
                                     << "" << none << -1 << "txtBaseData_0" << none;
    QTest::newRow("empty catalogue: >> only moves the focus")
        << none << QStringList{"open", "focus:txtBaseData_3", "set:1:typed", "call:cmdFF"} << none << "1/新規"
        << "|typed" << none << -1 << "txtBaseData_0" << none;
    QTest::newRow("empty catalogue: << does nothing")
        << none << QStringList{"open", "focus:txtBaseData_3", "set:1:typed", "call:cmdRew"} << none
        << "1/新規"
        << "|typed" << none << -1 << "txtBaseData_3" << none;
    QTest::newRow("empty code refused")
        << none << QStringList{"open", "cmdAdd"} << QStringList{kFormat} << "1/新規"
        << "" << none << -1 << "" << none;
    QTest::newRow("empty file like a missing one")
        << QStringList{""} << QStringList{"open"} << none << "1/新規"
        << "" << none << -1 << "" << none;

    QTest::newRow("one record") << one << QStringList{"open"} << none << "1/1"
                                << "Cite0903|Rose|Musk" << oneEntry << 0 << "txtBaseData_0" << one;
    QTest::newRow("one record, >>") << one << QStringList{"open", "focus:txtBaseData_3", "call:cmdFF"} << none
                                    << "2/新規"
                                    << "" << oneEntry << -1 << "txtBaseData_0" << one;
    QTest::newRow("one record, >>, >>")
        << one << QStringList{"open", "cmdFF", "set:2:typed", "cmdFF"} << none << "2/新規"
        << "||typed" << oneEntry << -1 << "txtBaseData_0" << one;
    QTest::newRow("one record, >>, >>, <<")
        << one << QStringList{"open", "cmdFF", "cmdFF", "focus:txtBaseData_3", "call:cmdRew"} << none << "1/1"
        << "Cite0903|Rose|Musk" << oneEntry << 0 << "txtBaseData_0" << one;
    QTest::newRow("one record, << does nothing")
        << one << QStringList{"open", "focus:txtBaseData_3", "set:1:typed", "call:cmdRew"} << none << "1/1"
        << "Cite0903|typed|Musk" << oneEntry << 0 << "txtBaseData_3" << one;

    const QStringList append{"open", "cmdFF", "set:0:Rose0101", "set:1:Rose", "set:5:last", "cmdAdd"};
    QTest::newRow("append at the new position")
        << one << append << none << "2/2"
        << "Rose0101|Rose||||last" << QStringList{"1  Cite0903", "2  Rose0101"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101|Rose||||last"};
    QTest::newRow("second Data Setting replaces the new record")
        << one << append + QStringList{"set:0:Rose0102", "set:1:Jasmine", "cmdAdd"} << none << "2/2"
        << "Rose0102|Jasmine||||last" << QStringList{"1  Cite0903", "2  Rose0102"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0102|Jasmine||||last"};
    QTest::newRow("append to an empty catalogue")
        << none << QStringList{"open", "set:0:Cite0903", "cmdAdd"} << none << "1/1"
        << "Cite0903" << oneEntry << -1 << "" << QStringList{"Cite0903"};
    QTest::newRow("appended record reached by <<, >>")
        << one << append + QStringList{"cmdRew", "cmdFF"} << none << "2/2"
        << "Rose0101|Rose||||last" << QStringList{"1  Cite0903", "2  Rose0101"} << 1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101|Rose||||last"};
    QTest::newRow("changed code replaces list entry 0")
        << two << QStringList{"open", "set:0:Cite1003", "set:3:e3", "cmdAdd"} << none << "1/2"
        << "Cite1003|z1|z2|e3" << QStringList{"1  Cite1003", "2  Alfa0202"} << 0 << ""
        << QStringList{"Cite1003|z1|z2|e3", "Alfa0202|a1"};
    QTest::newRow("own code kept, elements changed")
        << two << QStringList{"open", "cmdFF", "set:1:new", "cmdAdd"} << none << "2/2"
        << "Alfa0202|new" << twoEntries << 1 << "" << QStringList{"Zeta0101|z1|z2", "Alfa0202|new"};
    QTest::newRow("duplicate refused, typed text kept")
        << one << QStringList{"open", "cmdFF", "set:0:Cite0903", "set:1:typed", "cmdAdd"}
        << QStringList{kDuplicate} << "2/新規"
        << "Cite0903|typed" << oneEntry << -1 << "" << one;
    QTest::newRow("code inside another entry refused")
        << QStringList{"Rose0101"} << QStringList{"open", "cmdFF", "set:0:Rose01", "cmdAdd"}
        << QStringList{kDuplicate} << "2/新規"
        << "Rose01" << QStringList{"1  Rose0101"} << -1 << "" << QStringList{"Rose0101"};
    QTest::newRow("colour refused on an existing record")
        << two << QStringList{"open", "set:0:Zeta1601", "cmdAdd"} << QStringList{kFormat} << "1/2"
        << "Zeta1601|z1|z2" << twoEntries << 0 << "" << two;

    QTest::newRow("typed text discarded by >>")
        << two << QStringList{"open", "set:1:typed", "cmdFF", "cmdRew"} << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "" << two;
    QTest::newRow("typed text discarded by <<")
        << two << QStringList{"open", "cmdFF", "set:0:Typed0101", "cmdRew", "cmdFF"} << none << "2/2"
        << "Alfa0202|a1" << twoEntries << 1 << "" << two;
    QTest::newRow("typed text discarded by a list choice")
        << two << QStringList{"open", "set:1:typed", "pick:1", "pick:0"} << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "lstIchilan" << two;
    QTest::newRow("typed text discarded by choosing the shown entry")
        << two << QStringList{"open", "set:1:typed", "pick:0"} << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "lstIchilan" << two;
    QTest::newRow("typed text at the new position not stored")
        << two << QStringList{"open", "cmdFF", "cmdFF", "set:0:Oud0404", "cmdRew"} << none << "2/2"
        << "Alfa0202|a1" << twoEntries << 1 << "" << two;

    QTest::newRow("choosing the third entry") << four << QStringList{"open", "pick:2"} << none << "3/4"
                                              << "Musk0303|m" << fourEntries << 2 << "lstIchilan" << four;
    QTest::newRow("choosing by keyboard") << four << QStringList{"open", "pick:2", "down"} << none << "4/4"
                                          << "Oud0404|o" << fourEntries << 3 << "lstIchilan" << four;
    QTest::newRow("list choice, then >> to the next")
        << four << QStringList{"open", "pick:1", "cmdFF"} << none << "3/4"
        << "Musk0303|m" << fourEntries << 2 << "txtBaseData_0" << four;
    QTest::newRow("<< from the new position shows the last record")
        << four << QStringList{"open", "pick:3", "cmdFF", "focus:txtBaseData_2", "call:cmdRew"} << none
        << "4/4"
        << "Oud0404|o" << fourEntries << 3 << "txtBaseData_0" << four;

    QTest::newRow("Data Setting, Back to Menu, reopen: the change is gone")
        << two << QStringList{"open",          "set:1:changed", "cmdAdd",    "cmdFF",
                              "set:0:New0101", "cmdAdd",        "cmdModori", "reopen"}
        << none << "1/2"
        << "Zeta0101|z1|z2" << twoEntries << 0 << "txtBaseData_0" << two;

    // Texts the catalogue file could not carry back as typed are refused before anything is stored.
    const QStringList typedOne{"open", "cmdFF", "set:0:Rose0101"};
    QTest::newRow("double quote refused")
        << one << typedOne + QStringList{"set:2:say \"hi\"", "cmdAdd"}
        << QStringList{"[Element 2] にダブルクォーテーション (\") は使えません。"} << "2/新規"
        << "Rose0101||say \"hi\"" << oneEntry << -1 << "" << one;
    QTest::newRow("double quote in the code refused")
        << one << QStringList{"open", "cmdFF", "set:0:Ro\"e0101", "cmdAdd"}
        << QStringList{"[Base Code] にダブルクォーテーション (\") は使えません。"} << "2/新規"
        << "Ro\"e0101" << oneEntry << -1 << "" << one;
    QTest::newRow("line break refused") << one << typedOne + QStringList{"set:5:two\nlines", "cmdAdd"}
                                        << QStringList{"[Element 5] に改行は使えません。"} << "2/新規"
                                        << "Rose0101|||||two\nlines" << oneEntry << -1 << "" << one;
    QTest::newRow("character outside code page 932 refused and named")
        << one << typedOne + QStringList{"set:1:I ♥ musk", "cmdAdd"}
        << QStringList{"[Element 1] の “♥” (U+2665) はファイルに保存できない文字です。"} << "2/新規"
        << "Rose0101|I ♥ musk" << oneEntry << -1 << "" << one;
    QTest::newRow("character beyond the basic plane named whole")
        << one << QStringList{"open", "set:4:\U0001F339", "cmdAdd"}
        << QStringList{"[Element 4] の “\U0001F339” (U+1F339) はファイルに保存できない文字です。"} << "1/1"
        << "Cite0903|Rose|Musk||\U0001F339" << oneEntry << 0 << "" << one;
    QTest::newRow("comma, blanks and code page 932 characters accepted")
        << one << typedOne + QStringList{"set:1: a, b ", "set:2:ローズ①～", "cmdAdd"} << none << "2/2"
        << "Rose0101| a, b |ローズ①～" << QStringList{"1  Cite0903", "2  Rose0101"} << -1 << ""
        << QStringList{"Cite0903|Rose|Musk", "Rose0101| a, b |ローズ①～"};
}

void tst_BaseAdd::records() {
    QFETCH(QStringList, catalogue);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QString, counter);
    QFETCH(QString, shown);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, focus);
    QFETCH(QStringList, records);

    GuiTestProgram program;
    FileSizeLimit limit;
    const FileSystem::InjectedFailures clearedAtTheEnd;
    BoxScript script;
    EndRecorder ending;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        script.answer(Host::vbOK);
    }
    if (catalogue == QStringList{QString()}) {
        program.writeBase(QByteArray());
    } else if (!catalogue.isEmpty()) {
        program.writeBase(catalogueBytes(catalogue));
    }
    const QByteArray before = program.readBase();

    if (steps.contains(QStringLiteral("limit")) && !FileSizeLimit::available()) {
        QSKIP(FileSizeLimit::kUnavailable);
    }
    if (steps.contains(QStringLiteral("hold")) && !HeldOpen::available()) {
        QSKIP(HeldOpen::kUnavailable);
    }
    CHECKED(run(steps, program, limit));

    QVERIFY(screen());
    QCOMPARE(control<QLabel>(QStringLiteral("lblRec"))->text(), counter);
    QCOMPARE(boxes(), shown);
    QCOMPARE(::entries(), entries);
    QCOMPARE(selectedRow(), selected);
    if (!focus.isEmpty()) {
        QVERIFY(screen()->focusWidget());
        QCOMPARE(screen()->focusWidget()->objectName(), focus);
    }
    QCOMPARE(table(), records);
    QCOMPARE(screen()->RecCount, records.size());
    CHECKED(Checks::compareTexts(script.texts(), messages));
    for (const auto& box : script.boxes()) {
        QCOMPARE(box.style, Host::vbOKOnly);
        QCOMPARE(box.title, Host::applicationTitle());
    }
    QCOMPARE(ending.count(), 0);
    QCOMPARE(program.readBase(), before);  // only "Save and End" writes
}

void tst_BaseAdd::saveAndEnd_data() {
    QTest::addColumn<QString>(
        "folder");  // "none", "empty" (no file), "file", "blocked" (a folder as the file)
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("written");  // what the file holds afterwards; "unchanged": as before
    QTest::addColumn<int>("ends");
    QTest::addColumn<QStringList>("records");  // the table when the screen stays

    const QStringList unchanged{"unchanged"};
    const QStringList two{"Zeta0101|z1|z2", "Alfa0202|a1"};
    const QStringList edited{"Zeta0101|z1|z2", "Alfa0202|changed", "Musk0303|m,1|m2"};
    const QStringList edit{"open",           "cmdFF",     "set:1:changed", "cmdAdd", "cmdFF",
                           "set:0:Musk0303", "set:1:m,1", "set:2:m2",      "cmdAdd"};
    const QList<int> yes{Host::vbYes};

    QTest::newRow("Cancel leaves everything")
        << "file" << edit + QStringList{"cmdExit"} << QList<int>{Host::vbCancel} << QStringList{kSaveQuestion}
        << unchanged << 0 << edited;
    QTest::newRow("No ends without writing")
        << "file" << edit + QStringList{"cmdExit"} << QList<int>{Host::vbNo} << QStringList{kSaveQuestion}
        << unchanged << 1 << QStringList{};
    QTest::newRow("Yes writes in record order and ends")
        << "file" << edit + QStringList{"pick:0", "cmdExit"} << yes << QStringList{kSaveQuestion} << edited
        << 1 << QStringList{};
    QTest::newRow("text typed at the new position is not written")
        << "file" << edit + QStringList{"cmdFF", "set:0:Oud0404", "set:1:o", "cmdExit"} << yes
        << QStringList{kSaveQuestion} << edited << 1 << QStringList{};
    QTest::newRow("closing the window asks the same question")
        << "file" << edit + QStringList{"close"} << QList<int>{Host::vbCancel} << QStringList{kSaveQuestion}
        << unchanged << 0 << edited;
    QTest::newRow("no records: an empty file")
        << "empty" << QStringList{"open", "cmdExit"} << yes << QStringList{kSaveQuestion} << QStringList{}
        << 1 << QStringList{};
    QTest::newRow("data folder declined: nothing written, changes kept")
        << "none" << QStringList{"open", "set:0:Cite0903", "cmdAdd", "cmdExit"}
        << QList<int>{Host::vbYes, Host::vbCancel} << QStringList{kSaveQuestion, kFolderQuestion} << unchanged
        << 0 << QStringList{"Cite0903"};
    QTest::newRow("data folder declined, then created")
        << "none" << QStringList{"open", "set:0:Cite0903", "cmdAdd", "cmdExit", "cmdExit"}
        << QList<int>{Host::vbYes, Host::vbCancel, Host::vbYes, Host::vbOK}
        << QStringList{kSaveQuestion, kFolderQuestion, kSaveQuestion, kFolderQuestion}
        << QStringList{"Cite0903"} << 1 << QStringList{};
    QTest::newRow("writing fails: a folder in the file's place")
        << "blocked" << QStringList{"open", "set:0:Cite0903", "cmdAdd", "cmdExit"}
        << QList<int>{Host::vbYes, Host::vbOK} << QStringList{kSaveQuestion, kSaveFailed + u'*'} << unchanged
        << 0 << QStringList{"Cite0903"};
    QTest::newRow("writing fails: the disk is full, the old file stays")
        << "file" << edit + QStringList{"limit", "cmdExit"} << QList<int>{Host::vbYes, Host::vbOK}
        << QStringList{kSaveQuestion, kSaveFailed + u'*'} << unchanged << 0 << edited;
    QTest::newRow("the sync to disk fails: the old file stays, the screen stays")
        << "file" << edit + QStringList{"fail:sync", "cmdExit"} << QList<int>{Host::vbYes, Host::vbOK}
        << QStringList{kSaveQuestion, kSaveFailed + u'*'} << unchanged << 0 << edited;
    QTest::newRow("the replace is not confirmed on disk: said so, the screen stays")
        << "file" << edit + QStringList{"fail:folder", "cmdExit"} << QList<int>{Host::vbYes, Host::vbOK}
        << QStringList{kSaveQuestion, kNotConfirmed + u'*'} << edited << 0 << edited;
    QTest::newRow("writing fails, then succeeds")
        << "file" << edit + QStringList{"limit", "cmdExit", "unlimit", "cmdExit"}
        << QList<int>{Host::vbYes, Host::vbOK, Host::vbYes}
        << QStringList{kSaveQuestion, kSaveFailed + u'*', kSaveQuestion} << edited << 1 << QStringList{};
    QTest::newRow("the catalogue open in another program: said so, saved once it is closed")
        << "file" << edit + QStringList{"hold", "cmdExit", "release", "cmdExit"}
        << QList<int>{Host::vbYes, Host::vbOK, Host::vbYes}
        << QStringList{kSaveQuestion,
                       kSaveFailed + QStringLiteral("ファイルがほかのプログラムで使用中です。\n"
                                                    "元のファイルはそのまま残っています。\n*"),
                       kSaveQuestion}
        << edited << 1 << QStringList{};
}

void tst_BaseAdd::saveAndEnd() {
    QFETCH(QString, folder);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, written);
    QFETCH(int, ends);
    QFETCH(QStringList, records);

    GuiTestProgram program;
    FileSizeLimit limit;
    const FileSystem::InjectedFailures clearedAtTheEnd;
    BoxScript script;
    EndRecorder ending;
    for (int answer : answers) {
        script.answer(answer);
    }
    if (folder == u"file") {
        program.writeBase(catalogueBytes({"Zeta0101|z1|z2", "Alfa0202|a1"}));
    } else if (folder == u"empty") {
        program.makeDataFolder();
    } else if (folder == u"blocked") {
        QVERIFY(QDir().mkpath(program.basePath()));
    }
    const bool existed = QFileInfo::exists(program.basePath());
    const QByteArray before = program.readBase();

    if (steps.contains(QStringLiteral("limit")) && !FileSizeLimit::available()) {
        QSKIP(FileSizeLimit::kUnavailable);
    }
    if (steps.contains(QStringLiteral("hold")) && !HeldOpen::available()) {
        QSKIP(HeldOpen::kUnavailable);
    }
    CHECKED(run(steps, program, limit));
    limit.lift();

    CHECKED(Checks::compareTexts(script.texts(), messages));
    QCOMPARE(script.pending(), 0);
    const Host::MessageBoxRequest& question = script.boxes().first();
    QCOMPARE(question.style, Host::vbYesNoCancel + Host::vbQuestion);
    QCOMPARE(question.title, kSaveTitle);
    QCOMPARE(ending.count(), ends);

    if (written == QStringList{"unchanged"}) {
        QCOMPARE(QFileInfo::exists(program.basePath()), existed);
        QCOMPARE(QFileInfo(program.basePath()).isDir(), folder == u"blocked");
        QCOMPARE(QFileInfo::exists(program.dataFolder()), folder != u"none");
        QCOMPARE(program.readBase(), before);
    } else {
        QVERIFY(QFileInfo(program.basePath()).isFile());
        QCOMPARE(program.readBase(), catalogueBytes(written));
    }
    if (ends == 0) {
        // The screen stays, with every change still in the table and on the screen.
        QVERIFY(Screens::isVisible(Screen::BaseAdd));
        QCOMPARE(table(), records);
        QCOMPARE(::entries().size(), records.size());
    }
}

void tst_BaseAdd::unreadableCatalogue_data() {
    QTest::addColumn<QStringList>("steps");  // "corrupt" spoils the catalogue at that point
    QTest::newRow("from the cover") << QStringList{"corrupt", "cover:cmdToroku"};
    QTest::newRow("from the picking screen")
        << QStringList{"cover:cmdStart", "corrupt", "choice:cmdtoBaseAdd"};
}

void tst_BaseAdd::unreadableCatalogue() {
    QFETCH(QStringList, steps);

    GuiTestProgram program;
    BoxScript script;
    script.answer(Host::vbOK);
    EndRecorder ending;
    program.writeBase(catalogueBytes({"Zeta0101|z1"}));
    // A lead byte followed by a byte that cannot follow it: not code page 932.
    const QByteArray spoiled = catalogueBytes({"Zeta0101|z1"}) + "\"Alfa0202\",\"\x82\"\r\n";
    Screens::start();
    for (const QString& step : steps) {
        if (step == u"corrupt") {
            program.writeBase(spoiled);
            continue;
        }
        const QStringList parts = step.split(u':');
        GuiTest::click(Screens::form(parts[0] == u"cover" ? Screen::Cover : Screen::Choice), parts[1]);
        GuiTest::settle();
    }

    CHECKED(Checks::compareTexts(script.texts(), {kReadFailed + u'*'}));
    QCOMPARE(script.last().icon(), Host::vbCritical);
    QVERIFY(!Screens::isLoaded(Screen::BaseAdd));
    QVERIFY(!Screens::isLoaded(Screen::Choice));
    QVERIFY(Screens::isVisible(Screen::Cover));
    QCOMPARE(program.readBase(), spoiled);
    QCOMPARE(ending.count(), 0);
}

QTEST_MAIN(tst_BaseAdd)
#include "tst_baseadd.moc"
