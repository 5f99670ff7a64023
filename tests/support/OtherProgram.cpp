/*
 * Runs a helper process for each change to a file and waits for it to end. The public functions
 * differ only in the verb they pass to other(), and in whether they have bytes to hand over.
 */
#include "tests/support/OtherProgram.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

void other(const QString& verb, const QString& path, const QByteArray* bytes = nullptr) {
    QStringList arguments{verb, path};
    // Declared outside the block because its destructor deletes the file, which the helper has yet
    // to read.
    QTemporaryFile source;
    // An empty array still passes a file; only a null pointer leaves the argument out.
    if (bytes) {
        QVERIFY(source.open());
        QCOMPARE(source.write(*bytes), bytes->size());
        source.close();
        arguments << source.fileName();
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(BLEND_OTHER_WRITER), arguments);
    // Also false when the helper could not be started.
    QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(QStringLiteral("other_writer %1 %2 failed").arg(verb, path)));
}

}  // namespace

namespace OtherProgram {

void append(const QString& path, const QByteArray& bytes) {
    other(QStringLiteral("append"), path, &bytes);
}
void replace(const QString& path, const QByteArray& bytes) {
    other(QStringLiteral("replace"), path, &bytes);
}
void rewrite(const QString& path, const QByteArray& bytes) {
    other(QStringLiteral("rewrite"), path, &bytes);
}
void rewriteKeepingTime(const QString& path, const QByteArray& bytes) {
    other(QStringLiteral("same-time"), path, &bytes);
}
void touch(const QString& path) {
    other(QStringLiteral("touch"), path);
}
void remove(const QString& path) {
    other(QStringLiteral("delete"), path);
}

}  // namespace OtherProgram
