#include "data/storage/Disk.h"

#include "data/storage/FileSystemNative.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>
#include <utility>

namespace Storage {

using FileSystem::Cause;
using FileSystem::Entry;
using FileSystem::FileStat;
using FileSystem::Kind;
using FileSystem::Step;
namespace Native = FileSystem::Native;

namespace {

QString folderNameOf(Step step, const QString& path) {
    const QFileInfo info(path);
    return step == Step::SyncFolder || step == Step::CreateFolder ? info.fileName() : info.dir().dirName();
}

// The indicator is on from the first pause until the step is done, however it ends.
class Waiting {
  public:
    Waiting(const Disk::Pause& pause, const Disk::WaitIndicator& indicator)
        : pause_(pause), indicator_(indicator) {}
    ~Waiting() {
        if (shown_ && indicator_) {
            indicator_(false);
        }
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

    void pauseFor(int milliseconds) {
        if (!shown_) {
            shown_ = true;
            if (indicator_) {
                indicator_(true);
            }
        }
        if (pause_) {
            pause_(milliseconds);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }

  private:
    const Disk::Pause& pause_;
    const Disk::WaitIndicator& indicator_;
    bool shown_ = false;
};

}  // namespace

// The one place the tests' injected failures come in: the step's system call runs
// only when no failure is injected for it.
template <typename Call>
bool Disk::unlessInjected(Step step, const QString& path, Failure* failure, Call call) {
    return !injected(step, path, failure) && call();
}

// The one place a step waits for another program's hold to end (see isHold): the
// try is made again only while it fails with a hold.
template <typename Try>
bool Disk::waitingOutHolds(Failure* failure, Try attempt) {
    if (attempt()) {
        return true;
    }
    Waiting waiting(pause_, waitIndicator_);
    int waited = 0;
    for (int tries = 1; FileSystem::isHold(failure->code); ++tries) {
        const int milliseconds = FileSystem::holdPause(tries, waited);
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
bool Disk::patiently(Step step, const QString& path, Failure* failure, Call call) {
    return waitingOutHolds(failure, [&] { return unlessInjected(step, path, failure, call); });
}

Disk::Pause Disk::setPause(Pause next) {
    return std::exchange(pause_, std::move(next));
}

Disk::WaitIndicator Disk::setWaitIndicator(WaitIndicator indicator) {
    return std::exchange(waitIndicator_, std::move(indicator));
}

Disk::Clock Disk::setClock(Clock clock) {
    return std::exchange(clock_, std::move(clock));
}

QDateTime Disk::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

bool Disk::openRead(const QString& path, File* file, Failure* failure) {
    return patiently(Step::Open, path, failure, [&] { return Native::openRead(path, file, failure); });
}

bool Disk::openToLook(const QString& path, File* file, Failure* failure) {
    // Not through the seam (a failure injected for the write's own opening is left to
    // it), but patient like any opening.
    return waitingOutHolds(failure, [&] { return Native::openRead(path, file, failure); });
}

bool Disk::openReadWrite(const QString& path, File* file, bool* created, Failure* failure) {
    return patiently(Step::Open, path, failure,
                     [&] { return Native::openReadWrite(path, file, created, failure); });
}

bool Disk::createNew(const QString& path, File* file, Failure* failure) {
    return patiently(Step::Open, path, failure, [&] { return Native::createNew(path, file, failure); });
}

bool Disk::readAt(File& file, qint64 offset, QByteArray* bytes, qint64 count, Failure* failure) {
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

bool Disk::writeAt(File& file, qint64 offset, const char* data, qint64 count, Failure* failure) {
    // Tried again from the same offset: a write that a lock stopped halfway is written whole.
    return patiently(Step::Write, file.path, failure, [&] {
        for (qint64 done = 0, put = 0; done < count; done += put) {
            if (!Native::writeOnce(file, offset + done, data + done, count - done, &put, failure)) {
                return false;
            }
            if (put == 0) {
                // A write that takes nothing without an error would loop forever: as full.
                *failure = {Step::Write, FileSystem::codeFor(Cause::DiskFull), file.path};
                return false;
            }
        }
        return true;
    });
}

bool Disk::sync(File& file, Failure* failure) {
    return unlessInjected(Step::Sync, file.path, failure, [&] { return Native::sync(file, failure); });
}

bool Disk::syncWithFolder(File& file, const QString& folder, Failure* failure) {
    return !injected(Step::Sync, file.path, failure) &&
           unlessInjected(Step::SyncFolder, folder, failure,
                          [&] { return Native::syncWithFolder(file, folder, failure); });
}

bool Disk::truncate(File& file, qint64 bytes, Failure* failure) {
    return unlessInjected(Step::Truncate, file.path, failure,
                          [&] { return Native::truncate(file, bytes, failure); });
}

bool Disk::close(File& file, Failure* failure) {
    // The handle goes whatever happens, so an injected failure comes after the call.
    const QString path = file.path;
    const bool closed = Native::close(file, failure);
    return !injected(Step::Close, path, failure) && closed;
}

bool Disk::link(const QString& existing, const QString& newPath, Failure* failure) {
    return patiently(Step::Link, newPath, failure, [&] { return Native::link(existing, newPath, failure); });
}

bool Disk::rename(const QString& from, const QString& to, Failure* failure) {
    return patiently(Step::Rename, to, failure, [&] { return Native::rename(from, to, failure); });
}

void Disk::remove(const QString& path) {
    Failure ignored;
    patiently(Step::Remove, path, &ignored, [&] { return Native::remove(path, &ignored); });
}

bool Disk::syncFolder(const QString& folder, Failure* failure) {
    return unlessInjected(Step::SyncFolder, folder, failure,
                          [&] { return Native::syncFolder(folder, failure); });
}

bool Disk::createFolder(const QString& folder, Failure* failure) {
    return unlessInjected(Step::CreateFolder, folder, failure,
                          [&] { return Native::createFolder(folder, failure); });
}

bool Disk::look(const QString& path, Entry* entry, Failure* failure) {
    return unlessInjected(Step::Look, path, failure, [&] { return Native::look(path, entry, failure); });
}

bool Disk::statPath(const QString& path, FileStat* stat, Failure* failure) {
    return unlessInjected(Step::Look, path, failure, [&] { return Native::statPath(path, stat, failure); });
}

bool Disk::makeFolder(const QString& folder, Failure* failure) {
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

bool Disk::readToEnd(File& file, QByteArray* bytes, Failure* failure) {
    qint64 expected = 0;
    if (!FileSystem::size(file, &expected, failure)) {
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

void Disk::injectFailure(Step step, int code, const QString& folderName, int after, int times) {
    injections_.push_back({step, code, folderName, after, times});
}

void Disk::clearInjectedFailures() {
    injections_.clear();
}

bool Disk::injected(Step step, const QString& path, Failure* failure) {
    if (injections_.empty()) {
        return false;
    }
    for (auto it = injections_.begin(); it != injections_.end(); ++it) {
        if (it->step != step || (!it->folderName.isEmpty() && it->folderName != folderNameOf(step, path))) {
            continue;
        }
        if (it->after > 0) {
            --it->after;
            return false;
        }
        *failure = {step, it->code, path};
        if (it->times != kEveryCall && --it->times <= 0) {
            injections_.erase(it);
        }
        return true;
    }
    return false;
}

}  // namespace Storage
