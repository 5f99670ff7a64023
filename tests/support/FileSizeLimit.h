#pragma once

#include <QtGlobal>

#if !defined(Q_OS_WIN)
#include <sys/resource.h>
#endif

// While imposed, no file of the process may grow beyond the given size: a write
// that would fails with EFBIG, as on a full disk, even for root. The limit holds
// for the whole process, so it is lifted again when this goes. POSIX only:
// Windows has no such limit (available() tells).
class FileSizeLimit {
  public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    static constexpr bool available() {
#if defined(Q_OS_WIN)
        return false;
#else
        return true;
#endif
    }
    static constexpr auto kUnavailable = "Windows has no file size limit for a process";

    // False when the limit could not be set.
    [[nodiscard]] bool impose(qint64 bytes);
    void lift();

  private:
#if !defined(Q_OS_WIN)
    rlimit saved_{};
#endif
};
