// Something in the way of a start that never answers: it holds a lock file and
// listens under a name, takes every connection and says nothing. What another
// account that made this user's names first leaves there, or a program that hangs.
//   lock_holder LOCKFILE SERVERNAME
// Makes the lock file's folder (for its own account alone) when it is missing,
// prints "holding" once it holds the lock and listens, and runs until it is killed.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: lock_holder LOCKFILE SERVERNAME\n", stderr);
        return 2;
    }
    const QString folder = QFileInfo(arguments.at(1)).path();
    if (!QDir(folder).exists() &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        std::fprintf(stderr, "lock_holder: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QLockFile lock(arguments.at(1));
    if (!lock.tryLock(0)) {
        std::fprintf(stderr, "lock_holder: cannot take %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QLocalServer server;
    // Anyone may connect: the connection is taken, and nothing is ever said.
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    if (!server.listen(arguments.at(2))) {
        std::fprintf(stderr, "lock_holder: cannot listen on %s: %s\n", qPrintable(arguments.at(2)),
                     qPrintable(server.errorString()));
        return 1;
    }
    std::puts("holding");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
