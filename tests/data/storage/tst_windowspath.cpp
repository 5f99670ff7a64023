// The long form every path takes to the Windows file calls. Wine takes plain
// paths of any length, so only the mapping shows that a deep folder works on
// Windows itself.
#include "data/storage/WindowsPath.h"

#include <QTest>

class tst_WindowsPath : public QObject {
    Q_OBJECT
  private slots:
    void longForm_data();
    void longForm();
    void plainForm_data();
    void plainForm();
};

void tst_WindowsPath::longForm_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("current");  // the current folder, as Qt gives it
    QTest::addColumn<QString>("expected");

    // With forward slashes and on drive C, so the relative rows also show the separators of this
    // part being turned.
    const QString current = QStringLiteral("C:/Users/Zoë/향수");
    QTest::newRow("drive") << R"(C:\Users\Zoë\향수\VBdata\ベース情報.txt)" << current
                           << R"(\\?\C:\Users\Zoë\향수\VBdata\ベース情報.txt)";
    // The drive letter keeps its case: "c:" does not become "C:".
    QTest::newRow("drive, forward slashes")
        << "c:/Users/Zoë/VBdata/backup" << current << R"(\\?\c:\Users\Zoë\VBdata\backup)";
    QTest::newRow("a native folder with a name joined by Qt")
        << R"(C:\Tools\VBdata/backup/ベース情報.txt)" << current
        << R"(\\?\C:\Tools\VBdata\backup\ベース情報.txt)";
    // A root keeps its last separator, unlike the folder with a trailing one further down. The
    // share root below even gains one.
    QTest::newRow("drive root") << "C:/" << current << R"(\\?\C:\)";
    QTest::newRow("share") << R"(\\nas\perfume\향수\VBdata)" << current
                           << R"(\\?\UNC\nas\perfume\향수\VBdata)";
    QTest::newRow("share, forward slashes")
        << "//nas/perfume/VBdata" << current << R"(\\?\UNC\nas\perfume\VBdata)";
    QTest::newRow("share root") << R"(\\nas\perfume)" << current << R"(\\?\UNC\nas\perfume\)";
    // A path that has the prefix comes back as it is, even with ".." in it, which is a plain name
    // in that form.
    QTest::newRow("already long") << R"(\\?\C:\a\..\b)" << current << R"(\\?\C:\a\..\b)";
    QTest::newRow("already long, share")
        << R"(\\?\UNC\nas\perfume\a)" << current << R"(\\?\UNC\nas\perfume\a)";
    // Starts with two separators like a share, but "." is no server, so nothing is changed.
    QTest::newRow("a device") << R"(\\.\pipe\blend)" << current << R"(\\.\pipe\blend)";
    QTest::newRow("..") << R"(C:\Tools\blend\..\VBdata\.\ベース情報.txt)" << current
                        << R"(\\?\C:\Tools\VBdata\ベース情報.txt)";
    QTest::newRow(".. no higher than the drive") << R"(C:\..\..\VBdata)" << current << R"(\\?\C:\VBdata)";
    // Server and share together are the root: both ".." are dropped and \\nas\perfume stays.
    QTest::newRow(".. no higher than the share")
        << R"(\\nas\perfume\..\..\VBdata)" << current << R"(\\?\UNC\nas\perfume\VBdata)";
    QTest::newRow("doubled and trailing separators")
        << R"(C:\Tools\\VBdata\)" << current << R"(\\?\C:\Tools\VBdata)";
    QTest::newRow("relative") << R"(VBdata\ベース情報.txt)" << current
                              << R"(\\?\C:\Users\Zoë\향수\VBdata\ベース情報.txt)";
    // The ".." takes away 향수, the last folder of the current one.
    QTest::newRow("relative, ..") << "../VBdata" << current << R"(\\?\C:\Users\Zoë\VBdata)";
    QTest::newRow("relative to a share") << "VBdata"
                                         << "//nas/perfume/tools"
                                         << R"(\\?\UNC\nas\perfume\tools\VBdata)";
    // One leading separator takes only the root from the current folder: here C:, in the next row
    // server and share, without "tools".
    QTest::newRow("from the drive's root") << R"(\VBdata)" << current << R"(\\?\C:\VBdata)";
    QTest::newRow("from the share's root") << R"(\VBdata)"
                                           << "//nas/perfume/tools"
                                           << R"(\\?\UNC\nas\perfume\VBdata)";
    // Only Windows knows the current folder of each drive.
    QTest::newRow("a drive's own current folder") << "D:VBdata" << current << "D:VBdata";
    // With nothing to complete it the path stays relative and gets no prefix; only its separators
    // are turned.
    QTest::newRow("relative, no absolute current folder")
        << "VBdata/backup" << QString() << R"(VBdata\backup)";
    QTest::newRow("a server without a share") << R"(\\nas)" << current << R"(\\nas)";
    QTest::newRow("empty") << QString() << current << QString();

    // The unzipped program in a synced Documents folder, and deeper: well past 260 characters.
    QStringList folders{"Users",
                        "Zoë",
                        "OneDrive - Company Name Co., Ltd",
                        "Documents",
                        "Fragrance development",
                        "2026",
                        "Tools",
                        "blend-composer-windows-x64",
                        "blend-composer-windows-x64"};
    // Each name adds 6 characters with its separator, 120 in all. They bring the path from 189 to
    // 309; without them it would stay below 260.
    for (int i = 0; i < 20; ++i) {
        folders.append(QStringLiteral("향수 처방"));
    }
    folders += QStringList{"VBdata", "backup", "ベース情報 2026-12-15 082732 (20).txt"};
    const QString deep = QStringLiteral("C:/") + folders.join(u'/');
    // Keeps the row worth its name if someone shortens the list.
    QVERIFY(deep.size() > 300);
    // The expected path is joined from the same list, so a changed folder name needs no second
    // edit.
    QTest::newRow("deeper than 260 characters")
        << deep << current << QStringLiteral(R"(\\?\C:\)") + folders.join(u'\\');
}

void tst_WindowsPath::longForm() {
    QFETCH(QString, path);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QCOMPARE(Storage::WindowsPath::longForm(path, current), expected);
}

void tst_WindowsPath::plainForm_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("drive") << R"(\\?\C:\Users\Zoë\AppData\Local\Temp)"
                           << R"(C:\Users\Zoë\AppData\Local\Temp)";
    QTest::newRow("share") << R"(\\?\UNC\nas\perfume\VBdata)"
                           << R"(\\nas\perfume\VBdata)";
    // Without the prefix nothing changes; the short name ZOE~1 is not spelt out either.
    QTest::newRow("plain") << R"(C:\Users\ZOE~1\AppData)"
                           << R"(C:\Users\ZOE~1\AppData)";
}

void tst_WindowsPath::plainForm() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Storage::WindowsPath::plainForm(path), expected);
}

QTEST_GUILESS_MAIN(tst_WindowsPath)
#include "tst_windowspath.moc"
