#include "tests/support/PullableStick.h"

#include "tests/support/Checks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

namespace {

// Runs a tool to its end; its standard output, trimmed.
QString run(const QString& program, const QStringList& arguments, bool* ok) {
    // Failure is told by ok and a warning; whatever the tool printed is returned in either case.
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    if (!*ok) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The driver's process: mount.exfat-fuse puts itself in the background, so it is
// found by its command line.
qint64 driverOf(const QString& device, const QString& mountPoint) {
    // The kernel separates the arguments in cmdline with null bytes, so this matches the device
    // directly followed by the mount point.
    const QByteArray wanted = device.toLocal8Bit() + '\0' + mountPoint.toLocal8Bit();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // Not every folder in /proc is a process, and a process may have ended since the listing
        // was made.
        if (!number || !commandLine.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray line = commandLine.readAll();
        if (line.contains("exfat") && line.contains(wanted)) {
            return pid;
        }
    }
    // No process has the id 0 there, so callers test for a number above it.
    return 0;
}

int statError(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? 0 : errno;
}

}  // namespace

QString PullableStick::unavailable() {
    if (::geteuid() != 0) {
        return QStringLiteral("a FUSE stick is mounted as root only");
    }
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        return QStringLiteral("no /dev/fuse here");
    }
    for (const char* tool : {"losetup", "mkfs.exfat", "mount.exfat-fuse", "umount"}) {
        // The second search covers the system folders, which may be missing from PATH.
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty() &&
            QStandardPaths::findExecutable(QLatin1String(tool),
                                           {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")})
                .isEmpty()) {
            return QStringLiteral("%1 is not installed (exfat-fuse, exfatprogs)").arg(QLatin1String(tool));
        }
    }
    return QString();
}

PullableStick::~PullableStick() {
    bool ok = false;
    if (mounted_) {
        // The lazy unmount detaches the mount even when its driver is dead or files on it are
        // open. It comes before the loop device is released, and both come before dir_ removes the
        // folder as a member.
        run(QStringLiteral("umount"), {QStringLiteral("-l"), path()}, &ok);
    }
    if (!device_.isEmpty()) {
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), device_}, &ok);
    }
}

void PullableStick::insert() {
    QVERIFY(dir_.isValid());
    QVERIFY(QDir().mkpath(path()));
    const QString image = dir_.filePath(QStringLiteral("stick.img"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 16 << 20 is 16777216 bytes, 16 MiB.
    QVERIFY(file.resize(16 << 20));
    file.close();
    bool ok = false;
    run(QStringLiteral("mkfs.exfat"), {image}, &ok);
    QVERIFY(ok);
    // Takes the first free loop device and prints its name, which run() returns without the line
    // end.
    device_ = run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &ok);
    QVERIFY2(ok && !device_.isEmpty(), "no loop device");
    CHECKED(mount());
}

void PullableStick::mount() {
    // On a busy machine the driver has been seen gone right after mount.exfat-fuse
    // said the stick was in, its mount left dead, for a cause not found: the stick
    // is then put in again, saying so. One that will not come in three times is
    // the machine's fault, told as such.
    for (int attempt = 1;; ++attempt) {
        bool ok = false;
        run(QStringLiteral("mount.exfat-fuse"), {device_, path()}, &ok);
        QVERIFY2(ok, "mount.exfat-fuse failed");
        mounted_ = true;
        driver_ = driverOf(device_, path());
        if (driver_ > 0 || attempt == 3) {
            break;
        }
        qWarning("the FUSE driver of %s was gone right after it mounted; putting the stick in again",
                 qPrintable(device_));
        CHECKED(unmount());
    }
    QVERIFY2(driver_ > 0, "the FUSE driver's process was not found");
}

void PullableStick::pull() {
    QVERIFY(mounted_ && driver_ > 0);
    // Whatever the program wrote is on the stick before it goes (the program syncs
    // its own writes; this is for the test's files).
    ::sync();
    // Everything on the stick, looked for while the driver still answers.
    QStringList paths{path()};
    QDirIterator all(path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        paths << all.next();
    }
    QCOMPARE(::kill(pid_t(driver_), SIGKILL), 0);
    driver_ = 0;
    // One kernel goes on answering a look at what it looked at lately from its
    // cache for a second or so after the driver has gone, another answers nothing
    // at once: which of the program's calls meets the pulled stick first would
    // depend on the kernel and on how fast the test got there. The stick is out
    // once nothing on it answers any more.
    const QDeadlineTimer deadline(30000);
    for (const QString& each : std::as_const(paths)) {
        while (statError(each) != ENOTCONN && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        const int code = statError(each);
        QVERIFY2(
            code == ENOTCONN,
            qPrintable(code == 0 ? each + QStringLiteral(" still answers 30 s after its driver was killed")
                                 : each + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) +
                                       QStringLiteral(", not ENOTCONN, after its driver was killed")));
    }
}

void PullableStick::unmount() {
    if (!mounted_) {
        return;
    }
    bool ok = false;
    run(QStringLiteral("umount"), {QStringLiteral("-l"), path()}, &ok);
    QVERIFY(ok);
    mounted_ = false;
    driver_ = 0;
}

void PullableStick::plugIn() {
    // After pull() the dead mount is still there and has to go first; after unmount() there is
    // nothing to take away.
    if (mounted_) {
        CHECKED(unmount());
    }
    CHECKED(mount());
}
