#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running copy of the program per program folder (and user) on a computer. A
// second copy started for the same folder (a double-click too many) would read and
// write the same data files; instead it asks the running copy to come to the front
// and ends, having read and made nothing. Nothing is kept in the data folder: a
// lock file in the temporary folder, named after the program folder, and a local
// socket the second copy connects to (a named pipe on Windows), both of which a
// killed copy's leftovers cannot block (the lock knows its process is gone; the
// socket is made anew by whoever holds the lock). Copies on other computers that
// share a network folder are no concern of this: their writes meet the data
// files' own checks (FileStamp).
namespace Desktop {

class SingleCopy : public QObject {
    Q_OBJECT
  public:
    explicit SingleCopy(const QString& programFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // True for the first copy, which then listens for later ones. False when
    // another copy runs; it has been asked to come to the front, and this copy
    // should end. Where no lock can be had at all (no temporary folder to write
    // to), the copy runs unguarded rather than not at all.
    bool claim();

    // The name the lock file and the socket share for a program folder.
    static QString keyFor(const QString& programFolder);

  signals:
    // Another copy was started for this folder: the window in use should come to the front.
    void anotherStarted();

  private:
    bool listen();
    bool askTheFirst() const;

    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace Desktop
