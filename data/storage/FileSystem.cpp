#include "data/storage/FileSystem.h"

#include "data/storage/FileSystemNative.h"

#include <algorithm>

namespace Storage::FileSystem {

int holdPause(int tries, int waited) {
    // Doubling from 10 ms: most holds are over within the first few pauses, and a
    // longer one is looked at four times a second until the patience is spent.
    static constexpr int kFirst = 10;
    static constexpr int kLongest = 250;
    const int grown = tries > 5 ? kLongest : std::min(kFirst << std::max(0, tries - 1), kLongest);
    return std::max(0, std::min(grown, kHoldPatience - waited));
}

Cause causeOf(int code) {
    for (const Detail::CodeCause& entry : Native::causes()) {
        if (entry.code == code) {
            return entry.cause;
        }
    }
    return Cause::Other;
}

bool outOfReach(const Failure& failure) {
    return !isAbsence(failure.code) && causeOf(failure.code) != Cause::FolderInTheWay;
}

int codeFor(Cause cause) {
    for (const Detail::CodeCause& entry : Native::causes()) {
        if (entry.cause == cause) {
            return entry.code;
        }
    }
    return 0;  // not reached: the table has a code for every cause
}

QString stepName(Step step) {
    for (const Native::StepCall& entry : Native::stepCalls()) {
        if (entry.step == step) {
            return QString::fromLatin1(entry.call);
        }
    }
    return QString();
}

}  // namespace Storage::FileSystem
