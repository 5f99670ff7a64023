// "Print" through a real print service: the test runs its own CUPS scheduler in a
// temporary folder, with one queue that keeps every document it is sent, and
// reads the spooled document back as text. Without a queue, or with the
// scheduler stopped, the checklist goes to a PDF file instead.
#include "app/desktop/FileDialog.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "screens/recipe/RecipePrintout.h"
#include "screens/recipe/frmRecipe.h"
#include "tests/screens/recipe/PdfText.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Module1;

namespace {

// Names the queue for lpadmin, the other tools and the check of Qt's default printer. CUPS also
// builds job ids from it, such as checklist-1, which waitForFinishedJobs counts.
const QString kQueue = QStringLiteral("checklist");
// This and kPrintFailed are compared as the start of a box's text, so wording after them may vary.
const QString kNoPrinter = QStringLiteral("プリンタがないため印刷できません。");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。");

// A private CUPS scheduler: its own configuration, spool, logs and socket in a
// temporary folder, so neither the machine's print service nor its printers are
// touched. The scheduler is this test's child process and is stopped by its id.
class PrintService {
  public:
    // Ends the scheduler before dir_ is destroyed and removes its folder, also when a test run
    // breaks off early.
    ~PrintService() { stop(); }

    // cupsd listens here and CUPS_SERVER names the same path, so both must come from this
    // function. CUPS takes a server name that starts with a slash as a local socket.
    QString socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    QString spoolFolder() const { return dir_.filePath(QStringLiteral("spool")); }
    // Returns at most the last 4000 bytes, enough for a failure message, or an empty string while
    // the log cannot be opened.
    QString log() const {
        QFile file(dir_.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000))
                                              : QString();
    }

    // Writes the configuration, starts cupsd and polls until a client tool gets an answer. error
    // is meaningful only when the result is false: each poll overwrites it with lpstat's output,
    // so it holds text after a success too.
    bool start(QString* error) {
        // With folders given, findExecutable searches only those and not PATH. initTestCase makes
        // the same lookup to decide on a skip, so the two lists must stay equal.
        const QString cupsd =
            QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty() || !dir_.isValid()) {
            *error = QStringLiteral("no cupsd to run");
            return false;
        }
        // The scheduler hands jobs to its own user (lp when run as root), which must reach the spool.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        // mkpath creates parents as well, so "spool/tmp" also makes the spool folder itself. The
        // configuration files are written into root, so this has to come first.
        for (const char* folder : {"root", "spool/tmp", "cache", "state", "log"}) {
            QDir(dir_.path()).mkpath(QLatin1String(folder));
        }
        // Qt's permission flags use one hex digit each for owner, user, group and other, so 0x7777
        // is read, write and enter for everyone. The scheduler's job user needs it for temporary
        // files.
        QFile::setPermissions(dir_.filePath(QStringLiteral("spool/tmp")), QFileDevice::Permissions(0x7777));
        const QString root = dir_.filePath(QStringLiteral("root"));
        // arg() replaces every %1 at once, so all the folders land under dir_. FileDevice Yes is
        // what lets initTestCase create a queue with a file: address.
        write(root + QStringLiteral("/cups-files.conf"), QStringLiteral("ServerRoot %1/root\n"
                                                                        "RequestRoot %1/spool\n"
                                                                        "TempDir %1/spool/tmp\n"
                                                                        "CacheDir %1/cache\n"
                                                                        "StateDir %1/state\n"
                                                                        "ErrorLog %1/log/error_log\n"
                                                                        "AccessLog %1/log/access_log\n"
                                                                        "PageLog %1/log/page_log\n"
                                                                        "FileDevice Yes\n")
                                                             .arg(dir_.path()));
        // The one Listen line is a socket path, so no network port is opened. PreserveJobFiles
        // keeps documents after printing, which documents() depends on, and PreserveJobHistory
        // keeps finished jobs listed for waitForFinishedJobs. The open policy lets lpadmin and
        // cupsreject work without asking for a password.
        write(root + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1\n"
                             "LogLevel info\n"
                             "PreserveJobFiles Yes\n"
                             "PreserveJobHistory Yes\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n"
                             "</Location>\n"
                             "<Policy default>\n  <Limit All>\n"
                             "    Order allow,deny\n    Allow all\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socketPath()));
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Without it cupsd would detach into another process,
        // and scheduler_ could neither follow nor stop it.
        scheduler_.start(cupsd, {"-f", "-c", root + QStringLiteral("/cupsd.conf"), "-s",
                                 root + QStringLiteral("/cups-files.conf")});
        // This only confirms that the program was launched; whether it answers requests is found
        // out by the loop below.
        if (!scheduler_.waitForStarted(10000)) {
            *error = scheduler_.errorString();
            return false;
        }
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (scheduler_.state() != QProcess::Running) {
                *error =
                    QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(scheduler_.readAll()) + log();
                return false;
            }
            // The socket is checked first, so lpstat is not launched before there is anything to
            // connect to.
            if (QFile::exists(socketPath()) && tool(QStringLiteral("lpstat"), {"-r"}, error)) {
                return true;
            }
            QThread::msleep(100);
        }
        *error = QStringLiteral("cupsd did not answer: ") + log();
        return false;
    }

    // May be called repeatedly: noPrinter, cleanupTestCase and the destructor all do, and a
    // scheduler that is not running is left alone. A stubborn one takes up to 20 seconds, 15 to
    // end by itself and 5 after the kill.
    void stop() {
        if (scheduler_.state() == QProcess::NotRunning) {
            return;
        }
        scheduler_.terminate();  // SIGTERM to the scheduler's own process id
        if (!scheduler_.waitForFinished(15000)) {
            scheduler_.kill();
            scheduler_.waitForFinished(5000);
        }
    }

    // Runs a CUPS client tool against this scheduler (CUPS_SERVER is set for the whole test).
    static bool tool(const QString& name, const QStringList& arguments, QString* output) {
        QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty()) {
            // Administration tools such as lpadmin often live in the sbin folders, which an
            // ordinary user's PATH may lack.
            program = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"});
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // A tool found nowhere is started by its bare name; that start fails, and the caller gets
        // false rather than a crash.
        process.start(program.isEmpty() ? name : program, arguments);
        const bool done = process.waitForFinished(30000);
        *output = QString::fromLocal8Bit(process.readAll());
        return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // The documents the scheduler has kept, oldest first.
    QStringList documents() const {
        // CUPS names a job's documents like d00001-001 and its control files with a leading c, so
        // the filter takes documents only. The padded job number makes name order the order of the
        // jobs.
        const QStringList names =
            QDir(spoolFolder()).entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QString& name : names) {
            paths << QDir(spoolFolder()).filePath(name);
        }
        return paths;
    }

  private:
    static void write(const QString& path, const QString& text) {
        QFile file(path);
        // Sizes are compared in UTF-8 bytes, not characters. qFail records the failure but does
        // not leave the caller, so start() carries on after it.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size()) {
            QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
        }
    }

    QTemporaryDir dir_;
    QProcess scheduler_;
};

// Counts every finished job of the queue since the scheduler started, not since this call: with
// one earlier job, waiting for a new one needs count 2. On a timeout output keeps the last lpstat
// answer for the failure message.
bool waitForFinishedJobs(int count, QString* output) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (PrintService::tool(QStringLiteral("lpstat"), {"-W", "completed", "-o", kQueue}, output) &&
            output->count(kQueue + u'-') >= count) {
            return true;
        }
        QThread::msleep(200);
    }
    return false;
}

}  // namespace

// Qt Test runs the slots in the order declared, and they share one scheduler and queue. noPrinter
// must stay last, because it deletes the queue and then stops the scheduler.
class tst_RecipePrintService : public GuiFixture {
    Q_OBJECT
    frmRecipe* openRecipe(const QString& name);
    void checkDocument(const QString& path, const QString& name);

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void theQueueIsTheDefaultPrinter();
    void printsTheChecklist();
    void refusedJobIsReported();
    void noPrinter_data();
    void noPrinter();

  private:
    QTemporaryDir home_;
    PrintService service_;
};

// Fills the shared blend, shows the recipe screen and types the name. checkDocument later builds
// its expected lines from the same blend, so a test must not change it in between. Colour 9
// matches the code: characters 5 and 6 of Cite0903 are 09.
frmRecipe* tst_RecipePrintService::openRecipe(const QString& name) {
    objects().blend.clear();
    objects().blend.slot(1).code = QStringLiteral("Cite0903");
    objects().blend.slot(1).colour = 9;
    objects().blend.slot(1).elements = {QStringLiteral("ベルガモット"), QStringLiteral("c2"),
                                        QStringLiteral("c3")};
    objects().blend.slot(4).code = QStringLiteral("Rose0101");
    objects().blend.slot(4).elements[positionOf(1)] = QStringLiteral("r1");
    screens().show(Screen::Recipe);
    frmRecipe* recipe = screens().recipe();
    recipe->findChild<QLineEdit*>(QStringLiteral("txtReceName"))->setText(name);
    return recipe;
}

// A failed check returns from this function only, so the calling test runs on, though it is
// already marked as failed.
void tst_RecipePrintService::checkDocument(const QString& path, const QString& name) {
    QString error;
    const QList<PdfText::Line> lines = PdfText::lines(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString difference = PdfText::compare(lines, RecipePrintout::lines(name, objects().blend));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QStringList fonts = PdfText::fonts(path);
    // The empty case is tested first, because 0 matching fonts out of 0 would otherwise pass.
    // filter() matches part of a name, so a subset prefix before the font's name does no harm.
    QVERIFY2(!fonts.isEmpty() && fonts.filter(QStringLiteral("IPAPGothic")).size() == fonts.size(),
             qPrintable(fonts.join(u' ')));
}

void tst_RecipePrintService::initTestCase() {
    if (!PdfText::toolsAvailable()) {
        QSKIP("pdftotext and pdffonts (poppler-utils) are needed to read the documents back");
    }
    // Only this scheduler counts: no user's or machine's default printer may slip in.
    qputenv("CUPS_SERVER", QFile::encodeName(service_.socketPath()));
    // CUPS reads a user's default printer from .cups/lpoptions under HOME; an empty folder has
    // none.
    qputenv("HOME", QFile::encodeName(home_.path()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    GuiFixture::initTestCase();

    QString error;
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"}).isEmpty()) {
        QSKIP("cupsd (Debian package cups) is needed for the print service");
    }
    QVERIFY2(service_.start(&error), qPrintable(error));
    // A queue that writes what it prints nowhere; the spool keeps the document as sent.
    QVERIFY2(PrintService::tool(QStringLiteral("lpadmin"),
                                {"-p", kQueue, "-E", "-v", "file:///dev/null", "-m", "raw"}, &error),
             qPrintable(error));
    QVERIFY2(PrintService::tool(QStringLiteral("lpadmin"), {"-d", kQueue}, &error), qPrintable(error));
}

void tst_RecipePrintService::cleanupTestCase() {
    service_.stop();
}

void tst_RecipePrintService::theQueueIsTheDefaultPrinter() {
    // Shows that Qt itself reaches the private scheduler, which the printing tests below rely on.
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), kQueue);
}

void tst_RecipePrintService::printsTheChecklist() {
    const QString name = QStringLiteral("Rose 試作");
    const QStringList before = service_.documents();
    GuiTest::click(openRecipe(name), "cmdPrint");
    QCOMPARE(boxes().count(), 0);  // a printed checklist shows no box at all

    QString jobs;
    // The click may return before the scheduler has finished, so the spool is read only once the
    // job is listed as completed.
    QVERIFY2(waitForFinishedJobs(1, &jobs), qPrintable(jobs + service_.log()));
    const QStringList documents = service_.documents();
    QCOMPARE(documents.size(), before.size() + 1);
    QFile document(documents.constLast());
    QVERIFY(document.open(QIODevice::ReadOnly));
    QCOMPARE(document.read(5), QByteArray("%PDF-"));
    checkDocument(documents.constLast(), name);
    QVERIFY(!QDir(program().dataFolder()).exists());  // printing saves nothing
}

void tst_RecipePrintService::refusedJobIsReported() {
    boxes().answer(Desktop::Answer::Ok);
    QString output;
    QVERIFY2(PrintService::tool(QStringLiteral("cupsreject"), {kQueue}, &output), qPrintable(output));
    const QStringList before = service_.documents();
    GuiTest::click(openRecipe(QStringLiteral("Rose")), "cmdPrint");
    // The queue is opened again before any check, because a failing check would return at once and
    // leave it refusing jobs.
    PrintService::tool(QStringLiteral("cupsaccept"), {kQueue}, &output);

    QCOMPARE(boxes().count(), 1);
    // The cause in plain words, then the scheduler's own reason as the detail.
    QVERIFY2(boxes().last().text.startsWith(kPrintFailed +
                                            QStringLiteral("\nプリンタが印刷を受け付けていません。\n詳細: ")),
             qPrintable(boxes().last().text));
    // The last line begins with "詳細: ", which is 4 characters, so more than 4 means that a reason
    // follows.
    QVERIFY2(boxes().last().text.section(u'\n', -1).size() > 4, qPrintable(boxes().last().text));
    QCOMPARE(boxes().last().style.icon, Desktop::Icon::Critical);
    QCOMPARE(service_.documents(), before);
}

void tst_RecipePrintService::noPrinter_data() {
    QTest::addColumn<QString>("state");
    // In this order: the queue goes first, then the whole scheduler.
    QTest::newRow("no default printer") << "no queue";
    QTest::newRow("print service not running") << "stopped";
}

void tst_RecipePrintService::noPrinter() {
    // Each row changes the shared service for good. The queue can only be deleted while the
    // scheduler still runs, hence the order of the rows.
    QFETCH(QString, state);
    QString output;
    if (state == u"no queue") {
        QVERIFY2(PrintService::tool(QStringLiteral("lpadmin"), {"-x", kQueue}, &output), qPrintable(output));
    } else {
        service_.stop();
    }
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());

    boxes().answer(Desktop::Answer::Ok);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("saved.pdf"));
    // Supplies target to the file dialog that the click opens and keeps the name proposed there,
    // so it has to exist before the click.
    const NextFileName answer(shell(), target);
    const QString name = QStringLiteral("Rose");
    GuiTest::click(openRecipe(name), "cmdPrint");

    QCOMPARE(boxes().count(), 1);
    QVERIFY2(boxes().last().text.startsWith(kNoPrinter), qPrintable(boxes().last().text));
    QCOMPARE(boxes().last().style, (Desktop::BoxStyle{Desktop::Buttons::OkCancel, Desktop::Icon::Question}));
    QCOMPARE(QFileInfo(answer.proposed()).fileName(), QStringLiteral("Rose.pdf"));
    checkDocument(target, name);
}

QTEST_MAIN(tst_RecipePrintService)
#include "tst_recipe_print_service.moc"
