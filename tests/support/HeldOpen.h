#pragma once

#include <QProcess>
#include <QString>

#include <memory>

// Another program holding a file open, a process of its own (file_holder): a sync
// client or a virus scanner that reads a file for a moment, or a spreadsheet that
// keeps the catalogue it shows open. Only Windows keeps a file from others while a
// program holds it (available() tells); on POSIX systems an open file can always
// be replaced.
class HeldOpen {
  public:
    // What the holder lets others do with the file meanwhile.
    enum class Share {
        None,       // nothing: a scanner's exclusive look
        Read,       // read it, but not write, rename or delete it: a spreadsheet
        ReadWrite,  // read and write it, but not rename or delete it: a sync client
    };
    static constexpr int kUntilReleased = -1;

    // Starts the holder and waits until it holds the file; it lets go after
    // `milliseconds` from then, or at release().
    explicit HeldOpen(const QString& path, Share share = Share::Read, int milliseconds = kUntilReleased);
    ~HeldOpen();
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    static constexpr bool available() {
#if defined(Q_OS_WIN)
        return true;
#else
        return false;
#endif
    }
    static constexpr auto kUnavailable =
        "only Windows lets a program keep a file from others while it holds it";

    // Whether it held the file (it said so); what it said otherwise.
    bool isHeld() const {
        return held_;
    }
    QString whyNot() const {
        return whyNot_;
    }
    // Lets go (a timed hold: waits until it has) and waits for the holder to end;
    // false when it did not say it let go.
    bool release();

  private:
    std::unique_ptr<QProcess> holder_;
    bool held_ = false;
    QString whyNot_;
};
