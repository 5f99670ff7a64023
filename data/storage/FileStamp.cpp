#include "data/storage/FileStamp.h"

#include "data/storage/Disk.h"

#include <chrono>

namespace Storage {

namespace {

using FileSystem::FileStat;

// A tick of the clock that stamps a file's times: Linux takes them from a clock
// that moves every 4 to 10 ms, Windows every 16 ms. Times kept to the whole second
// (FAT keeps two, some network folders and older file systems one) move slower.
constexpr qint64 kFineTick = 100'000'000;
constexpr qint64 kCoarseTick = 2'100'000'000;

qint64 nowNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

bool wholeSecond(qint64 time) {
    return time % 1'000'000'000 == 0;
}

}  // namespace

FileStamp FileStamp::absent() {
    FileStamp stamp;
    stamp.known_ = true;
    return stamp;
}

FileStamp FileStamp::reading(const FileStat& stat, QByteArrayView bytes) {
    FileStamp stamp;
    stamp.known_ = true;
    stamp.stat_ = stat;
    stamp.hash_.add(bytes);
    stamp.needsBytes_ = needsBytes(stat, nowNanoseconds());
    return stamp;
}

FileStamp FileStamp::appended(const FileStat& stat, QByteArrayView bytes) const {
    FileStamp stamp = *this;
    stamp.stat_ = stat;
    stamp.hash_.add(bytes);
    // This program's own write has just moved the times: the next look reads the bytes.
    stamp.needsBytes_ = needsBytes(stat, nowNanoseconds());
    return stamp;
}

bool FileStamp::needsBytes(const FileStat& stat, qint64 takenAt) {
    if (!stat.exists) {
        return false;
    }
    // The change time moves with every write and every change of the file's entry,
    // and no program can set it back (a copy that keeps times sets the modification
    // time only). A later write shows in it unless it falls in the same tick as the
    // last change before the reading. Where no change time is kept (FAT on
    // Windows), the modification time stands in.
    const qint64 last = stat.changed != 0 ? stat.changed : stat.modified;
    const qint64 tick = wholeSecond(last) ? kCoarseTick : kFineTick;
    return takenAt - last < tick;
}

void FileStamp::adoptOwnLink(const FileStat& stat) {
    // Whether the bytes are needed stays as the reading had it: the change is this
    // program's own.
    if (stat.exists && stat_.exists && stat.volume == stat_.volume && stat.index == stat_.index &&
        stat.size == stat_.size && stat.modified == stat_.modified) {
        stat_.changed = stat.changed;
    }
}

template <typename ReadAll>
FileStamp::Match FileStamp::compareWith(const FileStat& stat, ReadAll readAll, FileStamp* now,
                                        FileSystem::Failure* failure) const {
    FileStamp ignored;
    FileStamp& current = now ? *now : ignored;
    if (!known_) {
        current = FileStamp();
        return Match::Changed;
    }
    if (!stat.exists) {
        current = absent();
        return stat_.exists ? Match::Gone : Match::Same;
    }
    if (stat_.exists && stat == stat_ && !needsBytes_) {
        current = *this;
        return Match::Same;
    }
    QByteArray bytes;
    FileStat after;
    if (!readAll(&bytes, &after, failure)) {
        return Match::Failed;
    }
    current = reading(after, bytes);
    return stat_.exists && current.hash_ == hash_ ? Match::Same : Match::Changed;
}

FileStamp::Match FileStamp::compare(Disk& disk, const QString& path, FileStamp* now,
                                    FileSystem::Failure* failure) const {
    FileStat stat;
    if (known_ && !disk.statPath(path, &stat, failure)) {
        return Match::Failed;
    }
    const auto readAll = [&disk, &path](QByteArray* bytes, FileStat* after, FileSystem::Failure* failed) {
        FileSystem::File file;
        return disk.openToLook(path, &file, failed) && disk.readToEnd(file, bytes, failed) &&
               FileSystem::statFile(file, after, failed);
    };
    return compareWith(stat, readAll, now, failure);
}

FileStamp::Match FileStamp::compare(Disk& disk, FileSystem::File& file, FileStamp* now,
                                    FileSystem::Failure* failure) const {
    FileStat stat;
    if (known_ && !FileSystem::statFile(file, &stat, failure)) {
        return Match::Failed;
    }
    const auto readAll = [&disk, &file](QByteArray* bytes, FileStat* after, FileSystem::Failure* failed) {
        return disk.readToEnd(file, bytes, failed) && FileSystem::statFile(file, after, failed);
    };
    return compareWith(stat, readAll, now, failure);
}

}  // namespace Storage
