#pragma once

#include <QString>

// Another program holding a file open the way a spreadsheet holds a catalogue it
// shows: it reads, and lets others read but not write, rename or delete. Only
// Windows has such locks (available() tells); on POSIX systems an open file can
// always be replaced.
class HeldOpen {
  public:
    explicit HeldOpen(const QString& path);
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
    static constexpr auto kUnavailable = "only Windows lets a program lock a file against replacing";

    bool isHeld() const {
        return handle_ != 0;
    }
    void release();

  private:
    qintptr handle_ = 0;
};
