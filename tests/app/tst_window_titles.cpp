// The titles the X server holds for a screen and for message boxes, read back with
// xprop: what a window manager shows in the title bar (_NET_WM_NAME) and what an
// older one falls back to (WM_NAME), and the window class that keeps the
// application's name. windowTitle() stays exact even when the X window's title is
// not, so only the server can tell.
#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "data/DataPath.h"
#include "screens/Asking.h"
#include "screens/Screens.h"
#include "screens/cover/frmCover.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <stdexcept>

namespace {

struct ServerTitles {
    QString netWmName;
    QString wmName;
    QString windowClass;  // WM_CLASS: the program's file name and the application's name
    QString error;
};

// One property of `xprop -notype` output: `NAME = "text"`, with xprop's escapes undone.
QString propertyText(const QString& output, const QString& name) {
    for (const QString& line : output.split(u'\n')) {
        const QString prefix = name + QStringLiteral(" = \"");
        if (!line.startsWith(prefix) || !line.endsWith(u'"')) {
            continue;
        }
        const QString quoted = line.mid(prefix.size(), line.size() - prefix.size() - 1);
        QString text;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == u'\\' && i + 1 < quoted.size()) {
                ++i;
            }
            text += quoted[i];
        }
        return text;
    }
    return QStringLiteral("<%1 not set>").arg(name);
}

ServerTitles serverTitles(WId window) {
    ServerTitles titles;
    QProcess xprop;
    // xprop decodes WM_NAME's compound text in its own locale, which must speak UTF-8.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-notype"), QStringLiteral("-id"), QString::number(window),
                 QStringLiteral("_NET_WM_NAME"), QStringLiteral("WM_NAME"), QStringLiteral("WM_CLASS")});
    if (!xprop.waitForFinished(15000) || xprop.exitStatus() != QProcess::NormalExit ||
        xprop.exitCode() != 0) {
        titles.error = QStringLiteral("xprop failed: ") + xprop.errorString() +
                       QString::fromLocal8Bit(xprop.readAllStandardError());
        return titles;
    }
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput());
    titles.netWmName = propertyText(output, QStringLiteral("_NET_WM_NAME"));
    titles.wmName = propertyText(output, QStringLiteral("WM_NAME"));
    titles.windowClass = output.split(u'\n').filter(QStringLiteral("WM_CLASS = ")).value(0);
    return titles;
}

// Runs `open`, which shows a real modal message box, reads the box's titles from
// the server while it is up and then closes it. Gives up after a bounded wait.
ServerTitles boxTitles(const std::function<void()>& open) {
    ServerTitles titles{{}, {}, QStringLiteral("no message box came up")};
    QTimer poll;
    poll.setInterval(50);
    const QDeadlineTimer deadline(GuiTest::kWindowSystemMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->windowHandle() && box->windowHandle()->isExposed()) {
            titles = serverTitles(box->winId());
            box->reject();
        } else if (box && deadline.hasExpired()) {
            box->reject();
        }
    });
    poll.start();
    open();
    return titles;
}

}  // namespace

class tst_WindowTitles : public GuiFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void titlesOnTheServer_data();
    void titlesOnTheServer();
};

void tst_WindowTitles::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        QSKIP("needs an X server");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        QFAIL("xprop is missing (Debian package x11-utils)");
    }
    GuiFixture::initTestCase();
}

void tst_WindowTitles::titlesOnTheServer_data() {
    QTest::addColumn<QString>("what");

    QTest::newRow("screen") << QStringLiteral("screen");
    QTest::newRow("box with its own title") << QStringLiteral("titled box");
    QTest::newRow("box without a title: an unexpected failure") << QStringLiteral("failure box");
    QTest::newRow("box titled with the data folder: the folder question")
        << QStringLiteral("folder question");
}

void tst_WindowTitles::titlesOnTheServer() {
    QFETCH(QString, what);
    // The server's titles are those of real boxes.
    showRealBoxes();

    ServerTitles titles;
    QString expected;
    if (what == QStringLiteral("screen")) {
        screens().start();
        frmCover* cover = screens().cover();
        QVERIFY(QTest::qWaitForWindowExposed(cover, GuiTest::kWindowSystemMilliseconds));
        titles = serverTitles(cover->winId());
        expected = QStringLiteral("Cover Page");
    } else if (what == QStringLiteral("titled box")) {
        titles = boxTitles([this] {
            shell().messageBox(nullptr, QStringLiteral("[VBdata\\ベース情報.txt]を保存して終了しますか？"),
                               {Desktop::Buttons::YesNoCancel, Desktop::Icon::Question},
                               QStringLiteral("ベースデータ保存"));
        });
        expected = QStringLiteral("ベースデータ保存");
    } else if (what == QStringLiteral("failure box")) {
        titles = boxTitles([this] {
            shell().runHandler(nullptr, "cmdTest_Click", [] { throw std::runtime_error("test"); });
        });
        expected = QStringLiteral("Blend Composer");
        QCOMPARE(ending().count(), 1);
    } else {
        // A program folder with a Japanese name: the question's title is the folder.
        const QString folder = program().folder() + QStringLiteral("/試作");
        QVERIFY(QDir().mkpath(folder));
        moveProgramTo(folder);
        screens().start();
        titles = boxTitles([this] {
            withAnswers(*screens().form(Screen::Cover), [this](const Module1::Consent& consent) {
                return objects().samples.save(QStringLiteral("春"), objects().blend, consent);
            });
        });
        expected = QDir::toNativeSeparators(folder + QStringLiteral("/VBdata"));
    }
    QVERIFY2(titles.error.isEmpty(), qPrintable(titles.error));
    QCOMPARE(titles.netWmName, expected);
    QCOMPARE(titles.wmName, expected);
    // The name stays where a desktop looks for the program's windows.
    QVERIFY2(titles.windowClass.endsWith(QStringLiteral(", \"Blend Composer\"")),
             qPrintable(titles.windowClass));
}

QTEST_MAIN(tst_WindowTitles)
#include "tst_window_titles.moc"
