/*
 * Lowers the process's file size limit so that writes fail beyond it; on Windows nothing is
 * imposed and impose() returns false.
 */
#include "tests/support/FileSizeLimit.h"

#if defined(Q_OS_WIN)

FileSizeLimit::FileSizeLimit() = default;
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::impose(qint64) {
    return false;
}
void FileSizeLimit::lift() {}

#else

#include <csignal>

FileSizeLimit::FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
}

FileSizeLimit::~FileSizeLimit() {
    lift();
}

bool FileSizeLimit::impose(qint64 bytes) {
    // Otherwise the first write beyond the limit ends the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved pair leaves the hard limit alone, so lift() may raise the soft one
    // again.
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    return setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

void FileSizeLimit::lift() {
    setrlimit(RLIMIT_FSIZE, &saved_);
}

#endif
