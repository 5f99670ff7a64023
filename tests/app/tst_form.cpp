// A screen built from its layout table: a row names the member it fills, and a
// control of another kind than the member holds, or a label naming a control the
// table does not hold, ends the program when the screen is made, in every build,
// naming the screen and the control. Each such screen is made in a process of its
// own (this program run with --build), since the end is the program's.
#include "app/Form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

// The screen of one case.
class frmTest : public Form {
    Q_OBJECT
  public:
    frmTest(Shell& shell, const QString& kind)
        : Form(shell, QStringLiteral("frmTest"), QStringLiteral("Test")) {
        Layout rows = {
            {.name = "Label1", .kind = Control::Kind::Label, .caption = "Name", .buddy = "txtName"},
            {.name = "txtName", .kind = Control::Kind::TextBox, .into = txtName},
            {.name = "cmdOk", .kind = Control::Kind::Button, .caption = "OK", .into = cmdOk},
        };
        if (kind == u"wrong kind") {
            rows[1].into = label;  // a text box filling a label's member
        } else if (kind == u"misspelt buddy") {
            rows[0].buddy = QStringLiteral("txtNmae");
        }
        build(rows);
    }

    QLineEdit* txtName = nullptr;
    QPushButton* cmdOk = nullptr;
    QLabel* label = nullptr;

  protected:
    void frameClosed() override {}
};

}  // namespace

class tst_Form : public QObject {
    Q_OBJECT
  private slots:
    void rowsFillTheirMembers();
    void fatal_data();
    void fatal();
};

void tst_Form::rowsFillTheirMembers() {
    Shell shell;
    frmTest screen(shell, QStringLiteral("fine"));
    QVERIFY(screen.txtName);
    QCOMPARE(screen.txtName->objectName(), QStringLiteral("txtName"));
    QCOMPARE(screen.cmdOk->text(), QStringLiteral("OK"));
    QCOMPARE(screen.txtName->accessibleName(), QString());  // named by its label, through Qt
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), screen.txtName);
}

void tst_Form::fatal_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a control of another kind than its member")
        << "wrong kind"
        << "frmTest: the control txtName is a QLineEdit, not the QLabel its member holds";
    QTest::newRow("a label naming a control that is not there")
        << "misspelt buddy"
        << "frmTest: no control named txtNmae in the layout table";
}

void tst_Form::fatal() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QProcess child;
    // Where the messages go on Windows too, whose programs without a console tell
    // the debugger instead.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // On the platform this runs on (under Wine the host's QT_QPA_PLATFORM does not reach it).
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("-platform"), QGuiApplication::platformName(), QStringLiteral("--build"), kind});
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(output.contains(message), qPrintable(output));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);  // takes -platform out of the arguments
    if (argc == 3 && std::strcmp(argv[1], "--build") == 0) {
        Shell shell;
        frmTest screen(shell, QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    tst_Form test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form.moc"
