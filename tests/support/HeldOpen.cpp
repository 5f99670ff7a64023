/*
 * On Windows, runs a helper process that holds a file and answers over its standard output;
 * elsewhere nothing is held and release() succeeds at once. The constructor blocks until the
 * helper's first line or a timeout, and release() ends the helper and looks for its closing word.
 * The destructor releases too, which does no harm after an explicit release().
 */
#include "tests/support/HeldOpen.h"

#include <QDir>

#if defined(Q_OS_WIN)

namespace {

// Wine starts a program in a second or two on a busy machine.
constexpr int kStartMilliseconds = 30000;

QString shareName(HeldOpen::Share share) {
    switch (share) {
        case HeldOpen::Share::None:
            return QStringLiteral("none");
        case HeldOpen::Share::Read:
            return QStringLiteral("read");
        case HeldOpen::Share::ReadWrite:
            break;
    }
    return QStringLiteral("readwrite");
}

}  // namespace

HeldOpen::HeldOpen(const QString& path, Share share, int milliseconds)
    : holder_(std::make_unique<QProcess>()) {
    holder_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder_->start(QStringLiteral(BLEND_FILE_HOLDER),
                   {QDir::toNativeSeparators(path), shareName(share), QString::number(milliseconds)});
    if (!holder_->waitForStarted(kStartMilliseconds)) {
        whyNot_ = holder_->errorString();
        return;
    }
    // The answer may arrive in pieces, so this waits for a whole line. It also stops when the
    // helper ends or stays silent for one full wait.
    while (!holder_->canReadLine() && holder_->waitForReadyRead(kStartMilliseconds)) {
    }
    const QByteArray line = holder_->readLine().trimmed();
    held_ = line == "held";
    whyNot_ = held_ ? QString() : QString::fromLatin1(line.isEmpty() ? "no answer" : line);
}

bool HeldOpen::release() {
    if (!holder_) {
        return true;
    }
    if (holder_->state() != QProcess::NotRunning) {
        holder_->closeWriteChannel();  // a hold until released ends with its input
        if (!holder_->waitForFinished(kStartMilliseconds)) {
            holder_->kill();
            holder_->waitForFinished();
        }
    }
    // A file never held, or already released, counts as let go.
    const bool letGo = !held_ || holder_->readAll().contains("released");
    held_ = false;
    return letGo;
}

#else

HeldOpen::HeldOpen(const QString&, Share, int) : whyNot_(QString::fromLatin1(kUnavailable)) {}

bool HeldOpen::release() {
    return true;
}

#endif

HeldOpen::~HeldOpen() {
    release();
}
