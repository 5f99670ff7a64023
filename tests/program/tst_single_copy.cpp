// Real copies of the program started on one program folder: the second brings the
// first's window to the front (a message box standing open included) and ends at
// once, having made nothing; nothing left in the way (a killed copy's lock, a lock
// from another computer or one that cannot be read, a listener that never
// answers, another account's copy or the names it made first in the shared
// temporary folder) stops a start. On Windows (under Wine) without an X server to
// ask, the same where no window or other account is needed.
//
// On Linux each test has temporary folders of its own (TMPDIR, XDG_RUNTIME_DIR),
// so the machine's own are never touched: a folder every account may write in, as
// /tmp, and this user's session folder inside it.
#include "app/desktop/SingleCopy.h"
#include "tests/support/Checks.h"
#include "tests/support/GuiTest.h"
#if !defined(Q_OS_WIN)
#include "tests/support/XTools.h"
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

#if !defined(Q_OS_WIN)
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kProgramName = QFileInfo(QStringLiteral(BLEND_PROGRAM)).fileName();

enum class Account { This, Other };

#if !defined(Q_OS_WIN)
// The account the other account's processes run as.
struct OtherAccount {
    uid_t uid = 0;
    gid_t gid = 0;
};
std::optional<OtherAccount> otherAccount() {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        return std::nullopt;
    }
    return OtherAccount{nobody->pw_uid, nobody->pw_gid};
}

// This user's folder in the shared temporary folder where there is no session folder.
QString fallbackFolder(uid_t uid) {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("blend-composer-%1").arg(uid));
}
#endif

// A process the test started; killed at the end when it still runs.
class Started {
  public:
    Started(const QString& program, const QStringList& arguments, Account account) {
        process_.setProgram(program);
        process_.setArguments(arguments);
#if !defined(Q_OS_WIN)
        if (account == Account::Other) {
            const std::optional<OtherAccount> other = otherAccount();
            // setpriv becomes the program (runuser would stay between as its parent),
            // so the process the test knows and kills is the program itself.
            process_.setProgram(QStringLiteral("setpriv"));
            process_.setArguments(QStringList{QStringLiteral("--reuid=%1").arg(other ? other->uid : 0),
                                              QStringLiteral("--regid=%1").arg(other ? other->gid : 0),
                                              QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                              program} +
                                  arguments);
            // Its own home is not there to write to.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), QDir::tempPath());
            process_.setProcessEnvironment(environment);
        }
#else
        Q_UNUSED(account);
#endif
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Started() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    QProcess& process() {
        return process_;
    }
    bool running() const {
        return process_.state() == QProcess::Running;
    }
    // Waits (bounded, a guard against a hang) for the process to end by itself.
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

// A copy of the program started from the test's program folder.
class Copy : public Started {
  public:
    explicit Copy(const QString& folder, Account account = Account::This)
        : Started(QDir(folder).filePath(kProgramName), arguments(account), account) {}

  private:
    static QStringList arguments(Account account) {
#if defined(Q_OS_WIN)
        // Wine keeps the host's QT_* variables from Windows programs.
        Q_UNUSED(account);
        return {QStringLiteral("-platform"), QStringLiteral("offscreen")};
#else
        // The other account has no say on this user's X server.
        if (account == Account::Other) {
            return {QStringLiteral("-platform"), QStringLiteral("offscreen")};
        }
        return {};
#endif
    }
};

// Waits for the process to hold a lock in the folder whose name fits the filter
// (a copy takes its lock before it shows anything).
void waitUntilHolding(Started& holder, const QString& folder, const QString& nameFilter) {
    QVERIFY2(holder.process().waitForStarted(10000), qPrintable(holder.process().errorString()));
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && holder.running()) {
        for (const QString& name : QDir(folder).entryList({nameFilter}, QDir::Files | QDir::Hidden)) {
            qint64 pid = 0;
            QString host;
            QString application;
            if (QLockFile(QDir(folder).filePath(name)).getLockInfo(&pid, &host, &application) &&
                pid == holder.process().processId()) {
                return;
            }
        }
        QTest::qWait(50);
    }
    QFAIL(qPrintable(QStringLiteral("no lock %1 in %2 names the process").arg(nameFilter, folder)));
}

void waitUntilHolding(Started& holder, const QString& lockFile) {
    const QFileInfo lock(lockFile);
    waitUntilHolding(holder, lock.path(), lock.fileName());
}

#if !defined(Q_OS_WIN)
// Holds the lock file and listens under the name without ever answering (lock_holder).
class Holder : public Started {
  public:
    Holder(const QString& lockFile, const QString& serverName, Account account)
        : Started(program(), {lockFile, serverName}, account) {}

    // Waits for it to say it holds the lock and listens.
    void waitUntilListening() {
        QVERIFY2(process().waitForStarted(10000), qPrintable(process().errorString()));
        const QDeadlineTimer deadline(20000);
        while (!process().canReadLine() && running() && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        QCOMPARE(process().readLine(), QByteArray("holding\n"));
    }

  private:
    // A copy in the shared temporary folder: the other account may not reach the build folder.
    static QString program() {
        QString copy = QDir(QDir::tempPath()).filePath(QStringLiteral("lock_holder"));
        if (!QFileInfo::exists(copy)) {
            QFile::copy(QStringLiteral(BLEND_LOCK_HOLDER), copy);
        }
        return copy;
    }
};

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

// Waits for a window of the title to be shown, so that it takes a click; its id and place.
void waitForWindow(const QString& title, XTools::Window* found) {
    const QDeadlineTimer deadline(GuiTest::kWindowSystemMilliseconds);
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

// The folder as lstat sees it: whether it is a folder (not a link), its owner and permissions.
struct FolderLook {
    bool folder = false;
    uid_t owner = 0;
    mode_t mode = 0;
};
FolderLook look(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return {S_ISDIR(info.st_mode), info.st_uid, static_cast<mode_t>(info.st_mode & 07777)};
}
#endif

// What is in the way when a copy starts.
enum class Obstacle {
    OtherComputersLock,        // a lock naming another computer (renamed, or a disk image's)
    UnreadableLock,            // a lock file that holds no lock's lines
    SilentListener,            // a live lock and a socket that takes the connection and says nothing
    OtherAccountsCopy,         // another account's copy of the program on the same folder
    OtherAccountInSharedTemp,  // another account's live lock and listener, under this user's names, in /tmp
    OtherAccountsFolder,       // another account made this user's folder first, with a lock and listener
};

#if !defined(Q_OS_WIN)
// Where the lock of the folder-choice table is expected.
enum class LockFolder { Session, Fallback, None };
enum class Setup {
    SessionFolder,              // XDG_RUNTIME_DIR names a folder of this user's, 0700
    SessionFolderOthersWrite,   // ... that others may write in
    SessionFolderLink,          // ... through a link
    SessionFolderOtherAccount,  // ... of another account
    NoSessionFolder,            // XDG_RUNTIME_DIR unset
    FallbackOthersMayEnter,     // this user's fallback folder, made 0755 before
    FallbackLink,               // a link where the fallback folder would be, to a folder of this user's
    FallbackOtherAccount,       // another account's folder where the fallback folder would be
    FallbackFile,               // a file where the fallback folder would be
};
#endif

}  // namespace

Q_DECLARE_METATYPE(Obstacle)
#if !defined(Q_OS_WIN)
Q_DECLARE_METATYPE(LockFolder)
Q_DECLARE_METATYPE(Setup)
#endif

class tst_SingleCopy : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockFolder_data();
    void lockFolder();
    void secondCopyEnds_data();
    void secondCopyEnds();
    void killedCopyStopsNoStart();
    void startsPastWhatIsInTheWay_data();
    void startsPastWhatIsInTheWay();

  private:
    QString temporary_;  // the machine's temporary folder, where the test's own folders are made
    std::unique_ptr<QTemporaryDir> folder_;
#if !defined(Q_OS_WIN)
    QByteArray tmpdirBefore_;
    QByteArray runtimeBefore_;
    std::unique_ptr<QTemporaryDir> shared_;
    QString session_;
#endif
};

void tst_SingleCopy::initTestCase() {
    temporary_ = QDir::tempPath();
#if !defined(Q_OS_WIN)
    tmpdirBefore_ = qgetenv("TMPDIR");
    runtimeBefore_ = qgetenv("XDG_RUNTIME_DIR");
#endif
}

void tst_SingleCopy::init() {
    // The program alone in a folder of its own, as a user keeps it: the folder is what a copy is counted by.
    folder_ =
        std::make_unique<QTemporaryDir>(QDir(temporary_).filePath(QStringLiteral("tst_single_copy-XXXXXX")));
    QVERIFY(folder_->isValid());
    QVERIFY(QFile::copy(QStringLiteral(BLEND_PROGRAM), folder_->filePath(kProgramName)));
#if !defined(Q_OS_WIN)
    // Another account may run the program from it too.
    QVERIFY(::chmod(QFile::encodeName(folder_->path()).constData(), 0755) == 0);
    shared_ = std::make_unique<QTemporaryDir>(
        QDir(temporary_).filePath(QStringLiteral("tst_single_copy-tmp-XXXXXX")));
    QVERIFY(shared_->isValid());
    QVERIFY(::chmod(QFile::encodeName(shared_->path()).constData(), 01777) == 0);
    session_ = shared_->filePath(QStringLiteral("session"));
    QVERIFY(QDir().mkdir(session_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("TMPDIR", QFile::encodeName(shared_->path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session_));
#endif
}

void tst_SingleCopy::cleanup() {
#if !defined(Q_OS_WIN)
    const std::pair<const char*, QByteArray> before[] = {{"TMPDIR", tmpdirBefore_},
                                                         {"XDG_RUNTIME_DIR", runtimeBefore_}};
    for (const auto& [name, value] : before) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    shared_.reset();
#endif
    folder_.reset();
}

void tst_SingleCopy::lockFolder_data() {
#if !defined(Q_OS_WIN)
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("session");  // XDG_RUNTIME_DIR is set
    QTest::addColumn<LockFolder>("expected");
    QTest::newRow("the session folder") << Setup::SessionFolder << true << LockFolder::Session;
    QTest::newRow("a session folder others may write in")
        << Setup::SessionFolderOthersWrite << true << LockFolder::Fallback;
    QTest::newRow("a session folder through a link")
        << Setup::SessionFolderLink << true << LockFolder::Fallback;
    QTest::newRow("a session folder of another account")
        << Setup::SessionFolderOtherAccount << true << LockFolder::Fallback;
    QTest::newRow("no session folder") << Setup::NoSessionFolder << false << LockFolder::Fallback;
    QTest::newRow("a fallback folder of its own others may enter")
        << Setup::FallbackOthersMayEnter << false << LockFolder::Fallback;
    QTest::newRow("a link where the fallback folder would be")
        << Setup::FallbackLink << false << LockFolder::None;
    QTest::newRow("another account's folder where the fallback folder would be")
        << Setup::FallbackOtherAccount << false << LockFolder::None;
    QTest::newRow("a file where the fallback folder would be")
        << Setup::FallbackFile << false << LockFolder::None;
#endif
}

void tst_SingleCopy::lockFolder() {
#if defined(Q_OS_WIN)
    QSKIP("Windows gives each user a temporary folder of their own");
#else
    QFETCH(Setup, setup);
    QFETCH(bool, session);
    QFETCH(LockFolder, expected);
    const QByteArray sessionName = QFile::encodeName(session_);
    const QString fallback = fallbackFolder(::geteuid());
    const QByteArray fallbackName = QFile::encodeName(fallback);
    const std::optional<OtherAccount> other = otherAccount();
    if ((setup == Setup::SessionFolderOtherAccount || setup == Setup::FallbackOtherAccount) && !other) {
        QSKIP("giving a folder to another account (nobody) needs root");
    }
    if (!session) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    switch (setup) {
        case Setup::SessionFolder:
        case Setup::NoSessionFolder:
            break;
        case Setup::SessionFolderOthersWrite:
            QVERIFY(::chmod(sessionName.constData(), 0777) == 0);
            break;
        case Setup::SessionFolderLink: {
            const QString link = shared_->filePath(QStringLiteral("session-link"));
            QVERIFY(QFile::link(session_, link));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
            break;
        }
        case Setup::SessionFolderOtherAccount:
            QVERIFY(::chown(sessionName.constData(), other->uid, other->gid) == 0);
            break;
        case Setup::FallbackOthersMayEnter:
            QVERIFY(::mkdir(fallbackName.constData(), 0755) == 0);
            QVERIFY(::chmod(fallbackName.constData(), 0755) == 0);  // whatever the umask left
            break;
        case Setup::FallbackLink:
            QVERIFY(QFile::link(session_, fallback));
            break;
        case Setup::FallbackOtherAccount:
            QVERIFY(::mkdir(fallbackName.constData(), 0700) == 0);
            QVERIFY(::chown(fallbackName.constData(), other->uid, other->gid) == 0);
            break;
        case Setup::FallbackFile: {
            QFile file(fallback);
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
    }

    const Desktop::SingleCopy::Place place = Desktop::SingleCopy::placeFor(folder_->path());
    const QString key = Desktop::SingleCopy::keyFor(folder_->path());
    switch (expected) {
        case LockFolder::Session:
            QCOMPARE(place.lockFile, QDir(session_).filePath(key + QStringLiteral(".lock")));
            QCOMPARE(place.serverName, QDir(session_).filePath(key));
            break;
        case LockFolder::Fallback: {
            QCOMPARE(place.lockFile, QDir(fallback).filePath(key + QStringLiteral(".lock")));
            QCOMPARE(place.serverName, QDir(fallback).filePath(key));
            const FolderLook made = look(fallback);
            QVERIFY(made.folder);
            QCOMPARE(made.owner, ::geteuid());
            QCOMPARE(made.mode, mode_t(0700));
            break;
        }
        case LockFolder::None:
            QCOMPARE(place.lockFile, QString());
            QCOMPARE(place.serverName, QString());
            break;
    }
#endif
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
    CHECKED(waitUntilHolding(first, Desktop::SingleCopy::placeFor(folder_->path()).lockFile));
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
    QVERIFY(QTest::qWaitForWindowExposed(&other, GuiTest::kWindowSystemMilliseconds));
    other.raise();
    other.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), GuiTest::kWindowSystemMilliseconds);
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
    const QDeadlineTimer deadline(GuiTest::kWindowSystemMilliseconds);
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
    const QString lockFile = Desktop::SingleCopy::placeFor(folder_->path()).lockFile;
    {
        Copy killed(folder_->path());
        CHECKED(waitUntilHolding(killed, lockFile));
        killed.process().kill();  // SIGKILL: its lock file and socket stay behind
        QVERIFY(killed.ended());
    }
    QVERIFY(QFileInfo::exists(lockFile));

    Copy next(folder_->path());
    CHECKED(waitUntilHolding(next, lockFile));
    QVERIFY2(next.running(), "a copy killed before stopped the next start");
    // It holds the folder now: one more copy ends at once.
    Copy another(folder_->path());
    QVERIFY(another.ended());
    QCOMPARE(another.process().exitCode(), 0);
    QVERIFY(next.running());
}

void tst_SingleCopy::startsPastWhatIsInTheWay_data() {
    QTest::addColumn<Obstacle>("obstacle");
    // The copy holds the folder afterwards, so one more start ends (for a lock it
    // could take over, and where the other account's names are not its own).
    QTest::addColumn<bool>("guarded");
    QTest::newRow("a lock naming another computer") << Obstacle::OtherComputersLock << true;
    QTest::newRow("a lock that cannot be read") << Obstacle::UnreadableLock << true;
    QTest::newRow("a live lock and a listener that never answers") << Obstacle::SilentListener << false;
    QTest::newRow("another account's copy on the same folder") << Obstacle::OtherAccountsCopy << true;
    QTest::newRow("another account's lock and listener under this user's names in the shared folder")
        << Obstacle::OtherAccountInSharedTemp << true;
    QTest::newRow("another account's folder where this user's would be")
        << Obstacle::OtherAccountsFolder << false;
}

void tst_SingleCopy::startsPastWhatIsInTheWay() {
    QFETCH(Obstacle, obstacle);
    QFETCH(bool, guarded);
#if defined(Q_OS_WIN)
    if (obstacle == Obstacle::SilentListener) {
        QSKIP("whether a copy that runs unguarded went on to start is read from the X server (Linux)");
    }
    if (obstacle != Obstacle::OtherComputersLock && obstacle != Obstacle::UnreadableLock) {
        QSKIP("another account is Linux's (setpriv)");
    }
#else
    const bool otherAccountNeeded = obstacle == Obstacle::OtherAccountsCopy ||
                                    obstacle == Obstacle::OtherAccountInSharedTemp ||
                                    obstacle == Obstacle::OtherAccountsFolder;
    const std::optional<OtherAccount> other = otherAccount();
    if (otherAccountNeeded && !other) {
        QSKIP("running a process as another account (nobody, with setpriv) needs root");
    }
    // No session folder: this user's lock is in the temporary folder every account shares.
    qunsetenv("XDG_RUNTIME_DIR");
#endif
    std::unique_ptr<Started> inTheWay;
    switch (obstacle) {
        case Obstacle::OtherComputersLock:
        case Obstacle::UnreadableLock: {
            QFile lock(Desktop::SingleCopy::placeFor(folder_->path()).lockFile);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            // A lock as Qt writes it (process, program, computer, its id, its boot),
            // made by a copy on another computer; the process number is a live one here.
            const QByteArray otherComputers = QByteArray::number(QCoreApplication::applicationPid()) +
                                              "\nblend-composer\nanother-computer\n"
                                              "0123456789abcdef0123456789abcdef\n"
                                              "fedcba98-7654-3210-fedc-ba9876543210\n";
            const QByteArray unreadable("\xff\xfe\x00 not a lock \x01\n", 17);
            const QByteArray& bytes = obstacle == Obstacle::OtherComputersLock ? otherComputers : unreadable;
            QCOMPARE(lock.write(bytes), bytes.size());
            break;
        }
#if !defined(Q_OS_WIN)
        case Obstacle::SilentListener: {
            const Desktop::SingleCopy::Place place = Desktop::SingleCopy::placeFor(folder_->path());
            auto holder = std::make_unique<Holder>(place.lockFile, place.serverName, Account::This);
            CHECKED(holder->waitUntilListening());
            inTheWay = std::move(holder);
            break;
        }
        case Obstacle::OtherAccountsCopy:
            inTheWay = std::make_unique<Copy>(folder_->path(), Account::Other);
            CHECKED(waitUntilHolding(*inTheWay, fallbackFolder(other->uid), QStringLiteral("*.lock")));
            break;
        case Obstacle::OtherAccountInSharedTemp:
        case Obstacle::OtherAccountsFolder: {
            // The names are public: this user's id and the program folder.
            const QString key = Desktop::SingleCopy::keyFor(folder_->path());
            const QDir names(obstacle == Obstacle::OtherAccountInSharedTemp ? QDir::tempPath()
                                                                            : fallbackFolder(::geteuid()));
            auto holder = std::make_unique<Holder>(names.filePath(key + QStringLiteral(".lock")),
                                                   names.filePath(key), Account::Other);
            CHECKED(holder->waitUntilListening());
            inTheWay = std::move(holder);
            break;
        }
#else
        default:
            break;
#endif
    }

    Copy copy(folder_->path());
#if !defined(Q_OS_WIN)
    XTools::Window cover;
    CHECKED(waitForWindow(QStringLiteral("Cover Page"), &cover));
#endif
    if (guarded) {
        CHECKED(waitUntilHolding(copy, Desktop::SingleCopy::placeFor(folder_->path()).lockFile));
        Copy another(folder_->path());
        QVERIFY2(another.ended(), "the copy that took over does not answer");
        QCOMPARE(another.process().exitCode(), 0);
    }
    QVERIFY(copy.running());
    if (inTheWay) {
        QVERIFY2(inTheWay->running(), "what was in the way was stopped");
    }
}

QTEST_MAIN(tst_SingleCopy)
#include "tst_single_copy.moc"
