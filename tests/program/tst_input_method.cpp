// Typing Japanese as a user does: romaji keys pressed on the X server (XTest,
// through xdotool) reach a real input method, ibus with its Anthy engine, which
// composes, converts and commits into the screens' text boxes; the screens then
// save, and the bytes on disk are checked in code page 932.
//
// The test runs its own input method in a temporary folder: a private D-Bus
// session bus and an ibus daemon with their own home and XDG folders, so neither
// a user's desktop nor its settings are touched. Both are this test's child
// processes and are stopped by their ids. The daemons must be up before the
// application object exists, since Qt picks its input context once, at start.
#include "app/desktop/MessageBox.h"
#include "data/Module1.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "screens/baseadd/frmBaseAdd.h"
#include "screens/recipe/frmRecipe.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/XTools.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>

using namespace Module1;

namespace {

// The programs the input method needs (Debian packages ibus, ibus-anthy,
// python3-gi, dbus-daemon) and the one that presses keys (xdotool).
const char* const kPrograms[] = {"dbus-daemon", "ibus-daemon", "ibus", "xdotool"};
const QString kAnthyComponent = QStringLiteral("/usr/share/ibus/component/anthy.xml");

// The daemons end with the test even when it is killed (a timeout, a crash):
// they are told by the kernel, as the test never could.
void endWithParent(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

class InputMethodService {
  public:
    ~InputMethodService() { stop(); }

    // Why the service is not running; empty once it is.
    QString problem() const { return problem_; }
    bool missingPrograms() const { return missing_; }
    QString log() const {
        QFile file(dir_.filePath(QStringLiteral("ibus.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000))
                                              : QString();
    }

    // Starts the bus and the daemon, selects Anthy, and points this process's
    // input context at the daemon. Call before QApplication.
    void start() {
        for (const char* program : kPrograms) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
                missing_ = true;
                problem_ += QStringLiteral(" %1").arg(QLatin1String(program));
            }
        }
        if (!QFile::exists(kAnthyComponent)) {
            missing_ = true;
            problem_ += QStringLiteral(" ibus-anthy");
        }
        if (missing_) {
            problem_ = QStringLiteral("not installed:") + problem_;
            return;
        }
        if (!dir_.isValid()) {
            problem_ = QStringLiteral("no temporary folder");
            return;
        }
        // Set before anything starts: every ibus command of this test, the final
        // "exit" among them, goes to this test's daemon and never to a user's.
        environment_ = privateEnvironment();
        if (!startBus() || !startDaemon() || !selectAnthy()) {
            stop();
            return;
        }
        // Qt finds the daemon through the address file it writes into the
        // configuration folder (it does not read IBUS_ADDRESS).
        for (const char* variable : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME"}) {
            qputenv(variable, environment_.value(QLatin1String(variable)).toUtf8());
        }
        qputenv("QT_IM_MODULE", "ibus");
    }

    void stop() {
        // The daemon ends its engines itself when asked to quit, so no engine outlives it.
        if (daemon_.state() != QProcess::NotRunning) {
            QString output;
            ibus({QStringLiteral("exit")}, &output);
            if (!daemon_.waitForFinished(10000)) {
                daemon_.terminate();
                if (!daemon_.waitForFinished(10000)) {
                    daemon_.kill();
                    daemon_.waitForFinished(5000);
                }
            }
        }
        if (bus_.state() != QProcess::NotRunning) {
            bus_.terminate();
            if (!bus_.waitForFinished(10000)) {
                bus_.kill();
                bus_.waitForFinished(5000);
            }
        }
    }

  private:
    QString address() const {
        return QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("ibus.sock"));
    }

    QProcessEnvironment privateEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir root(dir_.path());
        const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                               {"XDG_CONFIG_HOME", "config"},
                                                               {"XDG_CACHE_HOME", "cache"},
                                                               {"XDG_DATA_HOME", "data"},
                                                               {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& [variable, folder] : folders) {
            root.mkpath(QLatin1String(folder));
            environment.insert(QLatin1String(variable), root.filePath(QLatin1String(folder)));
        }
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Settings in a plain file of the private home rather than in a settings
        // service: Anthy starts in Hiragana mode (its own default is Latin input).
        root.mkpath(QStringLiteral("config/glib-2.0/settings"));
        QFile settings(root.filePath(QStringLiteral("config/glib-2.0/settings/keyfile")));
        const QByteArray keyfile = "[org/freedesktop/ibus/engine/anthy/common]\ninput-mode=0\n";
        if (!settings.open(QIODevice::WriteOnly) || settings.write(keyfile) != keyfile.size()) {
            qWarning("cannot write %s", qPrintable(settings.fileName()));
        }
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        // The engine is a Python program of the distribution: it needs the system's
        // Python (with its GObject bindings), not one a user put first in PATH.
        environment.insert(QStringLiteral("PATH"),
                           QStringLiteral("/usr/bin:/bin:") + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("IBUS_ADDRESS"), address());
        environment.remove(QStringLiteral("QT_IM_MODULE"));
        environment.remove(QStringLiteral("GTK_IM_MODULE"));
        environment.remove(QStringLiteral("XMODIFIERS"));
        return environment;
    }

    bool startBus() {
        // A bus that starts no services of its own (no service folders): what runs is
        // only what this test starts, and stops.
        QFile config(dir_.filePath(QStringLiteral("bus.conf")));
        const QByteArray text =
            "<busconfig>\n<type>session</type>\n<listen>unix:path=" +
            QFile::encodeName(dir_.filePath(QStringLiteral("bus.sock"))) +
            "</listen>\n<policy context=\"default\">\n<allow send_destination=\"*\"/>\n"
            "<allow receive_sender=\"*\"/>\n<allow own=\"*\"/>\n</policy>\n</busconfig>\n";
        if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size() || !config.flush()) {
            problem_ = QStringLiteral("cannot write ") + config.fileName();
            return false;
        }
        bus_.setProcessEnvironment(environment_);
        endWithParent(bus_);
        bus_.setStandardErrorFile(dir_.filePath(QStringLiteral("bus.log")));
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (!bus_.waitForStarted(10000) || !bus_.waitForReadyRead(20000)) {
            problem_ = QStringLiteral("dbus-daemon did not start: ") + bus_.errorString();
            return false;
        }
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                            QString::fromUtf8(bus_.readLine().trimmed()));
        return true;
    }

    bool startDaemon() {
        daemon_.setProcessEnvironment(environment_);
        endWithParent(daemon_);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.setStandardOutputFile(dir_.filePath(QStringLiteral("ibus.log")));
        // No panel, no emoji picker, no settings service, no XIM server: only the
        // daemon and the engine it starts.
        daemon_.start(QStringLiteral("ibus-daemon"),
                      {QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable"),
                       QStringLiteral("--config=disable"), QStringLiteral("--cache=none"),
                       QStringLiteral("--address=") + address()});
        if (!daemon_.waitForStarted(10000)) {
            problem_ = QStringLiteral("ibus-daemon did not start: ") + daemon_.errorString();
            return false;
        }
        return true;
    }

    // Makes Anthy the engine of every input context; the daemon starts it on the way.
    bool selectAnthy() {
        const QDeadlineTimer deadline(60000);
        QString output;
        while (!deadline.hasExpired()) {
            if (daemon_.state() != QProcess::Running) {
                problem_ = QStringLiteral("ibus-daemon ended: ") + log();
                return false;
            }
            ibus({QStringLiteral("engine"), QStringLiteral("anthy")}, &output);
            if (ibus({QStringLiteral("engine")}, &output) && output.trimmed() == QStringLiteral("anthy")) {
                return true;
            }
            QThread::msleep(200);
        }
        problem_ = QStringLiteral("ibus did not take the Anthy engine: ") + output + log();
        return false;
    }

    bool ibus(const QStringList& arguments, QString* output) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("ibus"), arguments);
        const bool done = process.waitForFinished(20000);
        *output = QString::fromLocal8Bit(process.readAll());
        return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    QProcess bus_;
    QProcess daemon_;
    QString problem_;
    bool missing_ = false;
};

InputMethodService& service() {
    static InputMethodService instance;
    return instance;
}

// What the input method shows in a box while it composes.
class PreeditWatch : public QObject {
  public:
    explicit PreeditWatch(QLineEdit* box) : box_(box) { box_->installEventFilter(this); }
    ~PreeditWatch() override {
        if (box_) {
            box_->removeEventFilter(this);
        }
    }
    QString preedit() const { return preedit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::InputMethod) {
            preedit_ = static_cast<QInputMethodEvent*>(event)->preeditString();
        }
        return false;
    }

  private:
    QPointer<QLineEdit> box_;
    QString preedit_;
};

void xdotool(const QStringList& arguments) {
    XTools::run(QStringLiteral("xdotool"), arguments);
}

void typeRomaji(const QString& romaji) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), romaji});
}

void pressKey(const QString& keysym) {
    xdotool({QStringLiteral("key"), keysym});
}

// A real click of the mouse's left button on the middle of a widget.
void clickWithMouse(QWidget* widget) {
    QVERIFY(widget);
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// Types romaji into the focused box and presses the key that converts it (none:
// the reading stays in hiragana); the text is then shown as composition, not yet
// in the box.
void compose(QLineEdit* box, PreeditWatch& watch, const QString& romaji, const QString& convertKey,
             const QString& shown) {
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), GuiTest::kWindowSystemMilliseconds);
    typeRomaji(romaji);
    if (!convertKey.isEmpty()) {
        pressKey(convertKey);
    }
    QTRY_COMPARE_WITH_TIMEOUT(watch.preedit(), shown, 20000);
    QCOMPARE(box->text(), QString());
}

}  // namespace

class tst_InputMethod : public GuiFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void recipeName_data();
    void recipeName();
    void registerElement_data();
    void registerElement();
};

void tst_InputMethod::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        QSKIP("needs an X server");
    }
    if (service().missingPrograms()) {
        QSKIP(qPrintable(service().problem() +
                         QStringLiteral(" (scripts/deps.sh --tests installs ibus, ibus-anthy, python3-gi and "
                                        "xdotool)")));
    }
    QVERIFY2(service().problem().isEmpty(), qPrintable(service().problem()));
    GuiFixture::initTestCase();

    // The engine is ready once a key pressed on the server comes back composed. The
    // daemon gives this program's input context its engine when it gets round to
    // it: a key that comes before is handed back as typed, and is pressed again.
    QLineEdit probe;
    probe.setWindowTitle(QStringLiteral("input method probe"));
    probe.show();
    probe.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&probe, GuiTest::kWindowSystemMilliseconds));
    PreeditWatch watch(&probe);
    const auto composed = [&watch] {
        const QString shown = watch.preedit();
        return !shown.isEmpty() && shown == QString(shown.size(), u'あ');
    };
    const QDeadlineTimer deadline(60000);
    while (!composed() && !deadline.hasExpired()) {
        probe.clear();
        CHECKED(typeRomaji(QStringLiteral("a")));
        // Composed, or handed back as typed: either comes back, and the loop tells which.
        static_cast<void>(QTest::qWaitFor([&] { return composed() || !probe.text().isEmpty(); }, 10000));
    }
    QVERIFY2(
        composed(),
        qPrintable(
            QStringLiteral("no composition; the box shows \"%1\"\n%2").arg(probe.text(), service().log())));
    pressKey(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(watch.preedit().isEmpty(), 10000);
    QCOMPARE(probe.text(), QString());
}

void tst_InputMethod::recipeName_data() {
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("convertKey");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("commitKey");  // empty: "Save" is clicked while still composing
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("kanji, committed with Enter") << "harunoshisaku"
                                                 << "space" << QStringLiteral("春の試作") << "Return"
                                                 << QByteArray("\x8F\x74\x82\xCC\x8E\x8E\x8D\xEC");
    QTest::newRow("kanji still composing when Save is clicked")
        << "sencha"
        << "space" << QStringLiteral("煎茶") << "" << QByteArray("\x90\xF7\x92\x83");
    QTest::newRow("hiragana still composing when Save is clicked")
        << "sencha"
        << "" << QStringLiteral("せんちゃ") << "" << QByteArray("\x82\xB9\x82\xF1\x82\xBF\x82\xE1");
    // F8: the engine's conversion to half-width katakana, one byte a character in the file.
    QTest::newRow("half-width katakana")
        << "sencha"
        << "F8" << QStringLiteral("ｾﾝﾁｬ") << "Return" << QByteArray("\xBE\xDD\xC1\xAC");
}

void tst_InputMethod::recipeName() {
    QFETCH(QString, romaji);
    QFETCH(QString, convertKey);
    QFETCH(QString, shown);
    QFETCH(QString, commitKey);
    QFETCH(QByteArray, stored);

    program().makeDataFolder();
    objects().blend.clear();
    objects().blend.slot(1).code = QStringLiteral("Cite0903");
    objects().blend.slot(1).colour = 9;
    screens().show(Screen::Recipe);
    frmRecipe* recipe = screens().recipe();
    QVERIFY(QTest::qWaitForWindowActive(recipe, GuiTest::kWindowSystemMilliseconds));
    auto* box = GuiTest::find<QLineEdit>(recipe, QStringLiteral("txtReceName"));
    PreeditWatch watch(box);

    compose(box, watch, romaji, convertKey, shown);
    if (!commitKey.isEmpty()) {
        pressKey(commitKey);
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), shown, 20000);
        QVERIFY(watch.preedit().isEmpty());
    }
    boxes().answer(Desktop::Answer::Ok);  // "[...]を保存しますか？"
    clickWithMouse(GuiTest::find<QPushButton>(recipe, QStringLiteral("cmdSave")));
    QTRY_COMPARE_WITH_TIMEOUT(boxes().count(), 1, 20000);

    QCOMPARE(box->text(), shown);
    QCOMPARE(program().readSamples(), "\"" + stored + "\",\"Cite0903\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

void tst_InputMethod::registerElement_data() {
    QTest::addColumn<QString>("commitKey");  // empty: "Data Setting" is clicked while still composing

    QTest::newRow("committed with Enter") << "Return";
    QTest::newRow("still composing when Data Setting is clicked") << "";
}

void tst_InputMethod::registerElement() {
    QFETCH(QString, commitKey);

    program().writeBase(
        TestProgram::sjisLines({TestProgram::baseLine(QStringLiteral("Cite0903"), {"e1", "e2"})}));
    screens().show(Screen::BaseAdd);
    frmBaseAdd* screen = screens().baseAdd();
    QVERIFY(QTest::qWaitForWindowActive(screen, GuiTest::kWindowSystemMilliseconds));
    auto* element = GuiTest::find<QLineEdit>(screen, QStringLiteral("txtBaseData_1"));
    element->clear();
    clickWithMouse(element);
    PreeditWatch watch(element);

    compose(element, watch, QStringLiteral("sencha"), QStringLiteral("space"), QStringLiteral("煎茶"));
    if (!commitKey.isEmpty()) {
        pressKey(commitKey);
        QTRY_COMPARE_WITH_TIMEOUT(element->text(), QStringLiteral("煎茶"), 20000);
    }
    clickWithMouse(GuiTest::find<QPushButton>(screen, QStringLiteral("cmdAdd")));
    QTRY_COMPARE_WITH_TIMEOUT(objects().catalogue.forRegister()->BaseData(2, 1), QStringLiteral("煎茶"),
                              20000);

    boxes().answer(Desktop::Answer::Yes);  // "[...]を保存して終了しますか？"
    GuiTest::click(screen, QStringLiteral("cmdExit"));
    QCOMPARE(ending().count(), 1);
    QCOMPARE(program().readBase(), QByteArray("\"Cite0903\",\"\x90\xF7\x92\x83\",\"e2\",\"\",\"\",\"\"\r\n"));
}

int main(int argc, char* argv[]) {
    service().start();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_InputMethod test;
    const int status = QTest::qExec(&test, argc, argv);
    service().stop();
    return status;
}

#include "tst_input_method.moc"
