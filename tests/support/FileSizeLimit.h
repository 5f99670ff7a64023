#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// While imposed, no file of the process may grow beyond the given size: a write
// that would fails with EFBIG, as on a full disk, even for root. The limit holds
// for the whole process, so it is lifted again when this goes.
class FileSizeLimit {
  public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    [[nodiscard]] bool impose(qint64 bytes);
    void lift();

  private:
    rlimit saved_{};
};
