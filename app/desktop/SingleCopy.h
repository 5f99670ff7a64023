#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLockFile;

// One running copy of the program per program folder (and user) on a computer. A
// second copy started for the same folder (a double-click too many) would read and
// write the same data files; instead it asks the running copy to come to the front
// and ends, having read and made nothing. Nothing is kept in the data folder: a
// lock file and a local socket (a named pipe on Windows), named after the program
// folder, in a folder only this user can write to. Whatever is found there that
// does not answer (a killed copy's leftovers, a lock from another computer or one
// that cannot be read, a copy that hangs) never stops a start: at worst two copies
// run, and the data files' own checks (FileStamp) keep them from writing over each
// other, as they do for copies on other computers sharing a network folder.
namespace Desktop {

class SingleCopy : public QObject {
    Q_OBJECT
  public:
    explicit SingleCopy(const QString& programFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // True for a copy that should run: the first, which then listens for later
    // ones, and any copy that got no answer from another in time (it runs
    // unguarded, or takes over a lock that nobody on this computer holds). False
    // only when a running copy answered; it comes to the front, and this copy
    // should end.
    bool claim();

    // Where the copies of a program folder meet: the lock file and the name the
    // running copy listens on. Both empty where this user has no folder of their
    // own to keep them in (the copies then run unguarded). Makes that folder when
    // it is missing.
    struct Place {
        QString lockFile;
        QString serverName;
    };
    static Place placeFor(const QString& programFolder);

    // The name the lock file and the socket share for a program folder.
    static QString keyFor(const QString& programFolder);

  signals:
    // Another copy was started for this folder: the window in use should come to the front.
    void anotherStarted();

  private:
    enum class Answer { Came, Silent, NoListener };

    bool listen();
    Answer askTheFirst(const QDeadlineTimer& deadline) const;

    Place place_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace Desktop
