#include "app/desktop/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace Desktop {
namespace {

// The first copy takes its lock before it listens: a copy started in that moment
// tries again for a while before it gives up.
constexpr int kConnectTries = 20;
constexpr int kConnectWaitMs = 250;

// Whose copy it is, where the temporary folder is shared (Windows gives each user a
// temporary folder of their own).
QString user() {
#if defined(Q_OS_WIN)
    return QString();
#else
    return QString::number(::getuid());
#endif
}

}  // namespace

SingleCopy::SingleCopy(const QString& programFolder, QObject* parent)
    : QObject(parent), key_(keyFor(programFolder)) {}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::keyFor(const QString& programFolder) {
    // The folder as the system finds it, whatever way it was started by (a link, a
    // relative path); Windows' names are the same in any letter case. Each user's
    // own: one user's copy must not stop another's.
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

bool SingleCopy::claim() {
    lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(key_ + QStringLiteral(".lock")));
    // Never stale by age: only when the copy that made it is gone (killed, crashed).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        return true;
    }
    askTheFirst();
    return false;
}

bool SingleCopy::listen() {
    server_ = new QLocalServer(this);
    // Only this user's programs may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit anotherStarted();
        }
    });
    if (server_->listen(key_)) {
        return true;
    }
    // A socket left by a killed copy: the lock is this copy's, so no one else uses it.
    QLocalServer::removeServer(key_);
    return server_->listen(key_);
}

bool SingleCopy::askTheFirst() const {
#if defined(Q_OS_WIN)
    // The copy the user just started may give the foreground away; the running one
    // could not take it by itself.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(key_);
        if (socket.waitForConnected(kConnectWaitMs)) {
            // The connection is the whole request; wait for the answer of closing it.
            socket.waitForDisconnected(kConnectWaitMs * 4);
            return true;
        }
        QThread::msleep(kConnectWaitMs / 5);
    }
    return false;
}

}  // namespace Desktop
