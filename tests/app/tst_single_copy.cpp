// Two real copies of the program started on one program folder: the second brings
// the first's window to the front (a message box standing open included) and ends
// at once, having made nothing; a copy killed with SIGKILL leaves nothing behind
// that stops the next start. On Windows (under Wine) without an X server to ask,
// the same without the look at the windows.
#include "app/desktop/SingleCopy.h"
#include "support/Checks.h"
#if !defined(Q_OS_WIN)
#include "support/XTools.h"
#endif

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString kProgramName = QFileInfo(QStringLiteral(BLEND_PROGRAM)).fileName();

// A copy of the program started from the test's program folder.
class Copy {
  public:
    explicit Copy(const QString& folder) {
        process_.setProgram(QDir(folder).filePath(kProgramName));
        process_.setWorkingDirectory(folder);
#if defined(Q_OS_WIN)
        // Wine keeps the host's QT_* variables from Windows programs.
        process_.setArguments({QStringLiteral("-platform"), QStringLiteral("offscreen")});
#endif
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Copy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    QProcess& process() {
        return process_;
    }
    bool running() const {
        return process_.state() == QProcess::Running;
    }
    // Waits (bounded, a guard against a hang) for the copy to end by itself.
    bool ended() {
        const QDeadlineTimer deadline(20000);
        while (process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        return process_.state() == QProcess::NotRunning;
    }

  private:
    QProcess process_;
};

// Waits for the copy to hold the program folder: its lock names it (the first
// copy takes the lock before it shows anything).
void waitUntilHolding(Copy& copy, const QString& folder) {
    QVERIFY2(copy.process().waitForStarted(10000), qPrintable(copy.process().errorString()));
    const QLockFile lock(
        QDir(QDir::tempPath()).filePath(Desktop::SingleCopy::keyFor(folder) + QStringLiteral(".lock")));
    const QDeadlineTimer deadline(20000);
    qint64 holder = 0;
    QString host;
    QString application;
    while (!deadline.hasExpired() &&
           !(lock.getLockInfo(&holder, &host, &application) && holder == copy.process().processId())) {
        QTest::qWait(50);
    }
    QCOMPARE(holder, copy.process().processId());
}

#if !defined(Q_OS_WIN)
// The id of the top-level window with the exact title (and more than a pixel to
// show: the application's 1 × 1 group leader window has its title too), or 0.
quint64 windowTitled(const QList<XTools::Window>& windows, const QString& title) {
    for (const XTools::Window& window : windows) {
        if (window.title == title && window.geometry.width() > 1) {
            return window.id;
        }
    }
    return 0;
}

// Waits for a window of the title to be shown; its id and place.
void waitForWindow(const QString& title, XTools::Window* found) {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QList<XTools::Window> windows;
        CHECKED(XTools::windowsTopDown(&windows));
        for (const XTools::Window& window : windows) {
            if (window.title == title && window.geometry.width() > 1) {
                *found = window;
                return;
            }
        }
        QTest::qWait(50);
    }
    QFAIL(qPrintable(QStringLiteral("no window \"%1\" came up").arg(title)));
}
#endif

}  // namespace

class tst_SingleCopy : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void secondCopyEnds_data();
    void secondCopyEnds();
    void killedCopyStopsNoStart();

  private:
    std::unique_ptr<QTemporaryDir> folder_;
};

void tst_SingleCopy::init() {
    // The program alone in a folder of its own, as a user keeps it: the folder is what a copy is counted by.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QFile::copy(QStringLiteral(BLEND_PROGRAM), folder_->filePath(kProgramName)));
}

void tst_SingleCopy::secondCopyEnds_data() {
    QTest::addColumn<bool>("boxOpen");  // the first copy shows a message box over its cover
    QTest::newRow("the cover") << false;
    QTest::newRow("a message box over the cover") << true;
}

void tst_SingleCopy::secondCopyEnds() {
    QFETCH(bool, boxOpen);
#if defined(Q_OS_WIN)
    if (boxOpen) {
        QSKIP("the message box is driven through the X server (Linux)");
    }
#endif
    Copy first(folder_->path());
    CHECKED(waitUntilHolding(first, folder_->path()));
#if !defined(Q_OS_WIN)
    XTools::Window cover;
    CHECKED(waitForWindow(QStringLiteral("Cover Page"), &cover));
    QString front = QStringLiteral("Cover Page");
    if (boxOpen) {
        // "Start" without a catalogue: the box naming the missing file stands over the cover.
        const QPoint start = cover.geometry.topLeft() + QPoint(344 + 84, 488 + 20);
        CHECKED(XTools::run(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(start.x()),
                             QString::number(start.y()), QStringLiteral("click"), QStringLiteral("1")}));
        XTools::Window box;
        CHECKED(waitForWindow(QStringLiteral("Blend Composer"), &box));
        front = QStringLiteral("Blend Composer");
    }
    // Another window over the first copy's, holding the focus, as the user's other work would.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.setGeometry(cover.geometry.adjusted(-20, -20, 20, 20));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.raise();
    other.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 10000);
#endif

    Copy second(folder_->path());
    QVERIFY2(second.process().waitForStarted(10000), qPrintable(second.process().errorString()));
    QVERIFY2(second.ended(), "the second copy did not end");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY(first.running());
    // Nothing made beside the program: no data folder, no file.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{kProgramName});

#if !defined(Q_OS_WIN)
    // The first copy's window in use comes over the other one. (Whether it takes the
    // keyboard focus too is the window system's call: X gives it only to a request
    // newer than the user's last click elsewhere.)
    const QDeadlineTimer deadline(10000);
    QList<XTools::Window> windows;
    do {
        QTest::qWait(50);
        CHECKED(XTools::windowsTopDown(&windows));
    } while ((windows.isEmpty() || windows.first().id != windowTitled(windows, front)) &&
             !deadline.hasExpired());
    QVERIFY(!windows.isEmpty());
    QCOMPARE(windows.first().title, front);
#endif
}

void tst_SingleCopy::killedCopyStopsNoStart() {
    {
        Copy killed(folder_->path());
        CHECKED(waitUntilHolding(killed, folder_->path()));
        killed.process().kill();  // SIGKILL: its lock file and socket stay behind
        QVERIFY(killed.ended());
    }
    QVERIFY(QFileInfo::exists(
        QDir(QDir::tempPath())
            .filePath(Desktop::SingleCopy::keyFor(folder_->path()) + QStringLiteral(".lock"))));

    Copy next(folder_->path());
    CHECKED(waitUntilHolding(next, folder_->path()));
    QVERIFY2(next.running(), "a copy killed before stopped the next start");
    // It holds the folder now: one more copy ends at once.
    Copy another(folder_->path());
    QVERIFY(another.ended());
    QCOMPARE(another.process().exitCode(), 0);
    QVERIFY(next.running());
}

QTEST_MAIN(tst_SingleCopy)
#include "tst_single_copy.moc"
