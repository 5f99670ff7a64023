#include "app/desktop/SingleCopy.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <optional>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Desktop {
namespace {

// What a running copy says to a copy that connects. The connection alone proves
// nothing: whatever else listens under the name (a copy that hangs, another
// program) would take it and never bring a window to the front.
constexpr QByteArrayView kReply("blend-composer: coming to the front\n");

// How long a second copy waits in all for a running copy to answer. The running
// copy answers from its event loop, so this has to cover its own start from the
// moment it took the lock to its cover being shown (well under a second here,
// longer under Wine on a busy machine); a start that gets no answer opens its
// window after this, so it must stay short enough to still feel like a start.
constexpr int kAnswerWithinMs = 3000;
// Between tries while a lock's holder is not listening yet.
constexpr int kRetryMs = 50;

int msLeft(const QDeadlineTimer& deadline) {
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, kAnswerWithinMs));
}

// Whose copy it is: one user's copy must not stop another's, and on Windows the
// pipe names are one namespace for the whole computer.
QString user() {
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("USERNAME");
#else
    return QString::number(::geteuid());
#endif
}

#if defined(Q_OS_WIN)
// Windows gives each user a temporary folder of their own.
QString ownFolder() {
    return QDir::tempPath();
}
#else
// The folder's permissions when it is a folder of this user's own: not a link
// (whoever made the link could turn it elsewhere at any time), owned by this user.
std::optional<mode_t> ownFolderMode(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    return info.st_mode & 07777;
}

// A folder only this user can write to. The shared temporary folder is not one:
// the names in it are derived from public facts (the user id, the program
// folder), so another account could make them first, hold the lock with a live
// process and listen on the socket. Qt's own runtime location makes similar
// checks, but it follows links, warns on the console at every start where
// XDG_RUNTIME_DIR is unset, and gives up instead of falling back when the
// variable names an unfit folder.
QString ownFolder() {
    // The session's runtime folder: only its user can write there, and it is
    // emptied at logout, so nothing in it outlives the session.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) {
        const std::optional<mode_t> mode = ownFolderMode(runtime);
        if (mode && (*mode & S_IRWXU) == S_IRWXU && (*mode & (S_IWGRP | S_IWOTH)) == 0) {
            return QDir::cleanPath(runtime);
        }
    }
    // No session folder (su, a window manager started by hand, a container): one
    // of this user's own in the temporary folder, named by the user id, which is
    // what its owner is checked against. Someone else may have made it first; then
    // there is none.
    QString fallback = QDir(QDir::tempPath()).filePath(QStringLiteral("blend-composer-%1").arg(::geteuid()));
    const QByteArray name = QFile::encodeName(fallback);
    ::mkdir(name.constData(), S_IRWXU);  // the check below tells whether it is usable
    const std::optional<mode_t> mode = ownFolderMode(fallback);
    if (!mode || (*mode != S_IRWXU && ::chmod(name.constData(), S_IRWXU) != 0)) {
        return QString();
    }
    return fallback;
}
#endif

}  // namespace

SingleCopy::SingleCopy(const QString& programFolder, QObject* parent)
    : QObject(parent), place_(placeFor(programFolder)) {}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::keyFor(const QString& programFolder) {
    // The folder as the system finds it, whatever way it was started by (a link, a
    // relative path); Windows' names are the same in any letter case.
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty()) {
        folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    }
#if defined(Q_OS_WIN)
    folder = folder.toLower();
#endif
    const QByteArray digest =
        QCryptographicHash::hash((user() + u'\n' + folder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("blend-composer-") + QString::fromLatin1(digest.toHex().left(20));
}

SingleCopy::Place SingleCopy::placeFor(const QString& programFolder) {
    const QString folder = ownFolder();
    if (folder.isEmpty()) {
        return {};
    }
    const QString key = keyFor(programFolder);
    const QString lockFile = QDir(folder).filePath(key + QStringLiteral(".lock"));
#if defined(Q_OS_WIN)
    // A pipe's name, not a file: pipes are not kept in folders.
    return {lockFile, key};
#else
    return {lockFile, QDir(folder).filePath(key)};
#endif
}

bool SingleCopy::claim() {
    if (place_.lockFile.isEmpty()) {
        return true;
    }
    lock_ = std::make_unique<QLockFile>(place_.lockFile);
    // Never stale by age: only when the copy that made it is gone (killed, crashed).
    lock_->setStaleLockTime(0);
    const QDeadlineTimer deadline(kAnswerWithinMs);
    for (bool firstTry = true;; firstTry = false) {
        if (lock_->tryLock(0)) {
            // A lock with nobody listening behind it would only make every later
            // start wait for an answer that never comes.
            if (!listen()) {
                lock_->unlock();
            }
            return true;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            return true;  // no lock can be made there: run unguarded rather than not at all
        }
        if (!firstTry && deadline.hasExpired()) {
            return true;
        }
        const Answer answer = askTheFirst(deadline);
        if (answer == Answer::Came) {
            return false;
        }
        // Nobody answered. A lock that no process on this computer holds is a
        // leftover whatever it says: one from another computer (or from this one
        // under another name), one that cannot be read. Qt calls those not stale,
        // since they might belong to a live process elsewhere, but this folder is
        // this user's alone on this computer. Removing refuses while a live process
        // here holds the lock (it keeps the file locked, or open without sharing
        // its deletion, on Windows); taking it brings the guard back for the next start.
        if (lock_->removeStaleLockFile()) {
            continue;
        }
        // A holder that took the connection and said nothing will not say more;
        // one that is not listening may be a copy just between its lock and its
        // listening.
        if (answer == Answer::Silent) {
            return true;
        }
        QThread::msleep(kRetryMs);
    }
}

bool SingleCopy::listen() {
    server_ = new QLocalServer(this);
    // Only this user's programs may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(kReply.data(), kReply.size());
            // Closes once the reply is written.
            socket->disconnectFromServer();
            emit anotherStarted();
        }
    });
    if (server_->listen(place_.serverName)) {
        return true;
    }
    // A socket left by a killed copy: the lock is this copy's, so no one else uses it.
    QLocalServer::removeServer(place_.serverName);
    return server_->listen(place_.serverName);
}

SingleCopy::Answer SingleCopy::askTheFirst(const QDeadlineTimer& deadline) const {
#if defined(Q_OS_WIN)
    // The copy the user just started may give the foreground away; the running one
    // could not take it by itself.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    QLocalSocket socket;
    socket.connectToServer(place_.serverName);
    if (!socket.waitForConnected(msLeft(deadline))) {
        return Answer::NoListener;
    }
    QByteArray reply;
    while (reply.size() < kReply.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(msLeft(deadline))) {
            break;
        }
        reply += socket.read(kReply.size() - reply.size());
    }
    return reply == kReply ? Answer::Came : Answer::Silent;
}

}  // namespace Desktop
