#include "data/storage/FileSystem.h"

#include "data/storage/FileSystemNative.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Storage::FileSystem {
namespace {

struct Injection {
    Step step;
    int code;
    QString folderName;
    int after;
    int times;
};

std::vector<Injection>& injections() {
    static std::vector<Injection> list;
    return list;
}

QString folderNameOf(Step step, const QString& path) {
    const QFileInfo info(path);
    return step == Step::SyncFolder || step == Step::CreateFolder ? info.fileName() : info.dir().dirName();
}

// The one place the tests' injected failures come in: the step's system call runs
// only when no failure is injected for it.
template <typename Call>
bool unlessInjected(Step step, const QString& path, Failure* failure, Call call) {
    return !Detail::injected(step, path, failure) && call();
}

Pause& pause() {
    static Pause current;
    return current;
}

WaitIndicator& waitIndicator() {
    static WaitIndicator current;
    return current;
}

// The indicator is on from the first pause until the step is done, however it ends.
class Waiting {
  public:
    Waiting() = default;
    ~Waiting() {
        if (shown_ && waitIndicator()) {
            waitIndicator()(false);
        }
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

    void pauseFor(int milliseconds) {
        if (!shown_) {
            shown_ = true;
            if (waitIndicator()) {
                waitIndicator()(true);
            }
        }
        if (pause()) {
            pause()(milliseconds);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }

  private:
    bool shown_ = false;
};

// The one place a step waits for another program's hold to end (see isHold): the
// try is made again only while it fails with a hold.
template <typename Try>
bool waitingOutHolds(Failure* failure, Try attempt) {
    if (attempt()) {
        return true;
    }
    Waiting waiting;
    int waited = 0;
    for (int tries = 1; isHold(failure->code); ++tries) {
        const int milliseconds = holdPause(tries, waited);
        if (milliseconds == 0) {
            break;
        }
        waiting.pauseFor(milliseconds);
        waited += milliseconds;
        if (attempt()) {
            return true;
        }
    }
    return false;
}

// A step through the seam, patient with holds: an injected failure counts as a try.
template <typename Call>
bool patiently(Step step, const QString& path, Failure* failure, Call call) {
    return waitingOutHolds(failure, [&] { return unlessInjected(step, path, failure, call); });
}

}  // namespace

int holdPause(int tries, int waited) {
    // Doubling from 10 ms: most holds are over within the first few pauses, and a
    // longer one is looked at four times a second until the patience is spent.
    static constexpr int kFirst = 10;
    static constexpr int kLongest = 250;
    const int grown = tries > 5 ? kLongest : std::min(kFirst << std::max(0, tries - 1), kLongest);
    return std::max(0, std::min(grown, kHoldPatience - waited));
}

Pause setPause(Pause next) {
    return std::exchange(pause(), std::move(next));
}

WaitIndicator setWaitIndicator(WaitIndicator indicator) {
    return std::exchange(waitIndicator(), std::move(indicator));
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

bool openRead(const QString& path, File* file, Failure* failure) {
    return patiently(Step::Open, path, failure, [&] { return Native::openRead(path, file, failure); });
}

bool openToLook(const QString& path, File* file, Failure* failure) {
    // Not through the seam (a failure injected for the write's own opening is left to
    // it), but patient like any opening.
    return waitingOutHolds(failure, [&] { return Native::openRead(path, file, failure); });
}

bool openReadWrite(const QString& path, File* file, bool* created, Failure* failure) {
    return patiently(Step::Open, path, failure,
                     [&] { return Native::openReadWrite(path, file, created, failure); });
}

bool createNew(const QString& path, File* file, Failure* failure) {
    return patiently(Step::Open, path, failure, [&] { return Native::createNew(path, file, failure); });
}

bool readAt(File& file, qint64 offset, QByteArray* bytes, qint64 count, Failure* failure) {
    return patiently(Step::Read, file.path, failure, [&] {
        bytes->resize(count);
        qint64 done = 0;
        for (qint64 got = 0; done < count; done += got) {
            if (!Native::readOnce(file, offset + done, bytes->data() + done, count - done, &got, failure)) {
                bytes->clear();
                return false;
            }
            if (got == 0) {
                break;  // the end of the file
            }
        }
        bytes->resize(done);
        return true;
    });
}

bool writeAt(File& file, qint64 offset, const char* data, qint64 count, Failure* failure) {
    // Tried again from the same offset: a write that a lock stopped halfway is written whole.
    return patiently(Step::Write, file.path, failure, [&] {
        for (qint64 done = 0, put = 0; done < count; done += put) {
            if (!Native::writeOnce(file, offset + done, data + done, count - done, &put, failure)) {
                return false;
            }
            if (put == 0) {
                // A write that takes nothing without an error would loop forever: as full.
                *failure = {Step::Write, codeFor(Cause::DiskFull), file.path};
                return false;
            }
        }
        return true;
    });
}

bool sync(File& file, Failure* failure) {
    return unlessInjected(Step::Sync, file.path, failure, [&] { return Native::sync(file, failure); });
}

bool syncWithFolder(File& file, const QString& folder, Failure* failure) {
    return !Detail::injected(Step::Sync, file.path, failure) &&
           unlessInjected(Step::SyncFolder, folder, failure,
                          [&] { return Native::syncWithFolder(file, folder, failure); });
}

bool truncate(File& file, qint64 bytes, Failure* failure) {
    return unlessInjected(Step::Truncate, file.path, failure,
                          [&] { return Native::truncate(file, bytes, failure); });
}

bool close(File& file, Failure* failure) {
    // The handle goes whatever happens, so an injected failure comes after the call.
    const QString path = file.path;
    const bool closed = Native::close(file, failure);
    return !Detail::injected(Step::Close, path, failure) && closed;
}

bool link(const QString& existing, const QString& newPath, Failure* failure) {
    return patiently(Step::Link, newPath, failure, [&] { return Native::link(existing, newPath, failure); });
}

bool rename(const QString& from, const QString& to, Failure* failure) {
    return patiently(Step::Rename, to, failure, [&] { return Native::rename(from, to, failure); });
}

void remove(const QString& path) {
    Failure ignored;
    patiently(Step::Remove, path, &ignored, [&] { return Native::remove(path, &ignored); });
}

bool syncFolder(const QString& folder, Failure* failure) {
    return unlessInjected(Step::SyncFolder, folder, failure,
                          [&] { return Native::syncFolder(folder, failure); });
}

bool createFolder(const QString& folder, Failure* failure) {
    return unlessInjected(Step::CreateFolder, folder, failure,
                          [&] { return Native::createFolder(folder, failure); });
}

bool look(const QString& path, Entry* entry, Failure* failure) {
    return unlessInjected(Step::Look, path, failure, [&] { return Native::look(path, entry, failure); });
}

bool statPath(const QString& path, FileStat* stat, Failure* failure) {
    return unlessInjected(Step::Look, path, failure, [&] { return Native::statPath(path, stat, failure); });
}

bool makeFolder(const QString& folder, Failure* failure) {
    Entry entry;
    if (!look(folder, &entry, failure)) {
        return false;  // there, but out of reach: nothing is made in its place
    }
    if (entry.kind == Kind::Folder) {
        return true;
    }
    // The new folder is an entry of its parent: synced, so the files put into it
    // cannot vanish with it in a power cut.
    return createFolder(folder, failure) && syncFolder(QFileInfo(folder).absolutePath(), failure);
}

bool readToEnd(File& file, QByteArray* bytes, Failure* failure) {
    qint64 expected = 0;
    if (!size(file, &expected, failure)) {
        return false;
    }
    // One byte more than the size: a file that grew since is read on to its end.
    QByteArray content;
    if (!readAt(file, 0, &content, expected + 1, failure)) {
        return false;
    }
    for (qint64 chunk = 1 << 16; content.size() > expected;) {
        QByteArray more;
        if (!readAt(file, content.size(), &more, chunk, failure)) {
            return false;
        }
        content += more;
        if (more.size() < chunk) {
            break;
        }
    }
    *bytes = std::move(content);
    return true;
}

void injectFailure(Step step, int code, const QString& folderName, int after, int times) {
    injections().push_back({step, code, folderName, after, times});
}

void clearInjectedFailures() {
    injections().clear();
}

namespace Detail {

bool injected(Step step, const QString& path, Failure* failure) {
    std::vector<Injection>& list = injections();
    if (list.empty()) {
        return false;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->step != step || (!it->folderName.isEmpty() && it->folderName != folderNameOf(step, path))) {
            continue;
        }
        if (it->after > 0) {
            --it->after;
            return false;
        }
        *failure = {step, it->code, path};
        if (it->times != kEveryCall && --it->times <= 0) {
            list.erase(it);
        }
        return true;
    }
    return false;
}

}  // namespace Detail
}  // namespace Storage::FileSystem
