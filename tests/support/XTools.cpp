#include "tests/support/XTools.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace XTools {

void run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(10000), qPrintable(program + u' ' + process.errorString()));
    // The 30 seconds count from the successful start, apart from the up to 10 seconds allowed for
    // starting.
    const QDeadlineTimer deadline(30000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        QFAIL(qPrintable(program + QStringLiteral(" did not finish")));
    }
    // The exit code means something only after a normal exit, so that is tested first.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(program + QStringLiteral(" failed: ") +
                        QString::fromLocal8Bit(process.readAllStandardError())));
    if (output) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
}

void windowsTopDown(QList<Window>* windows) {
    windows->clear();
    // Which are shown (xdotool, in no order, the root among them), then all of them
    // in stacking order (xwininfo): a window shown between the two looks is left
    // out until the next look.
    QString shown;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"),
         QStringLiteral("1"), QString()},
        &shown);
    QSet<quint64> viewable;
    for (const QString& id : shown.split(u'\n', Qt::SkipEmptyParts)) {
        viewable.insert(id.trimmed().toULongLong());
    }
    QString listing;
    run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}, &listing);
    // `     0x200006 "Cover Page": ("blend-composer" "Blend Composer")  792x573+244+225  +244+225`:
    // the root's children in stacking order, the top-most first.
    static const QRegularExpression line(QStringLiteral(
        R"re(^\s+(0x[0-9a-f]+) (?:"(.*?)"|\(has no name\)):.*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s)re"));
    for (const QString& text : listing.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && viewable.contains(match.captured(1).toULongLong(nullptr, 16))) {
            windows->append({match.captured(1).toULongLong(nullptr, 16), match.captured(2),
                             QRect(match.captured(5).toInt(), match.captured(6).toInt(),
                                   match.captured(3).toInt(), match.captured(4).toInt())});
        }
    }
}

}  // namespace XTools
