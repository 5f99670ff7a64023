#include "data/storage/SafeFile.h"

#include "data/storage/Backup.h"
#include "data/storage/Disk.h"
#include "data/storage/TemporaryFiles.h"

#include <QFileInfo>

namespace Storage::SafeFile {
namespace {

using FileSystem::Failure;
using FileSystem::File;

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// What earlier saves of the file left behind (a power cut before their rename),
// removed before this one writes: also room on a disk that may be full. Once a run
// and file: a running program's own saves leave nothing, and a listing of the
// folder cost an append a tenth of its time.
void removeLeftBehind(Disk& disk, const QString& path) {
    if (!disk.firstTime(QStringLiteral("left behind beside ") + path)) {
        return;
    }
    const QString name = nameOf(path);
    TemporaryFiles::removeLeftBehind(disk, folderOf(path),
                                     [&name](QStringView target) { return target == name; });
}

void closeQuietly(Disk& disk, File& file) {
    if (file.isOpen()) {
        Failure ignored;
        disk.close(file, &ignored);
    }
}

// Undoes an append that failed: the file goes back to its old size, or away when
// the append made it. False when the file could not be cut back.
bool undoAppend(Disk& disk, File& file, const QString& path, qint64 oldSize, bool created) {
    Failure ignored;
    if (created) {
        closeQuietly(disk, file);
        disk.remove(path);
        return true;
    }
    File again;
    File& target = file.isOpen() ? file : again;
    bool made = false;
    if (!file.isOpen() && !disk.openReadWrite(path, &again, &made, &ignored)) {
        return false;
    }
    const bool cut = disk.truncate(target, oldSize, &ignored);
    // Best effort: after a failed sync the disk may refuse this one too.
    disk.sync(target, &ignored);
    closeQuietly(disk, target);
    return cut;
}

}  // namespace

bool readAll(Disk& disk, const QString& path, QByteArray* bytes, Failure* failure, FileStamp* stamp) {
    File file;
    QByteArray content;
    FileSystem::FileStat stat;
    if (!disk.openRead(path, &file, failure) || !disk.readToEnd(file, &content, failure) ||
        (stamp && !FileSystem::statFile(file, &stat, failure))) {
        return false;
    }
    closeQuietly(disk, file);  // a read-only handle loses nothing when its closing fails
    if (stamp) {
        *stamp = FileStamp::reading(stat, content);
    }
    content.truncate(dataSize(content));
    *bytes = std::move(content);
    return true;
}

qsizetype dataSize(QByteArrayView bytes) {
    qsizetype size = bytes.size();
    while (size > 0 && bytes[size - 1] == '\0') {
        --size;
    }
    return size;
}

namespace {

// One replace, step by step: the new bytes go to a temporary file beside the
// target; the old file is kept as a backup; the temporary file is synced; the
// target is looked at a last time; the temporary file is renamed over it and the
// folder synced. Until the rename, dropping it undoes every step: the temporary
// file and the backup made for it go, and the old file is as it was.
class Replacement {
  public:
    Replacement(Disk& disk, const QString& path, const QByteArray& bytes, WriteError* error, FileStamp* stamp)
        : disk_(disk),
          path_(path),
          bytes_(bytes),
          error_(error),
          stamp_(stamp),
          guarded_(stamp && stamp->isKnown()),
          expected_(guarded_ ? *stamp : FileStamp()) {}
    ~Replacement() {
        if (!committed_) {
            closeQuietly(disk_, temp_);
            if (!tempPath_.isEmpty()) {
                disk_.remove(tempPath_);
            }
            if (!copy_.isEmpty()) {
                disk_.remove(copy_);
            }
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool writeTemporary() {
        if (!TemporaryFiles::createBeside(disk_, path_, &temp_, &error_->failure)) {
            return false;
        }
        tempPath_ = temp_.path;
        FileSystem::copyMode(path_, temp_);
        return disk_.writeAt(temp_, 0, bytes_.constData(), bytes_.size(), &error_->failure) &&
               FileSystem::statFile(temp_, &written_, &error_->failure);
    }

    bool keepBackup() {
        // Never a backup of a file that is not the one read; the link's own change to
        // the file's times is then taken as this program's. A reading that compares
        // bytes anyway is read once, right before the replace.
        if (guarded_ && !expected_.comparesBytes() && !stillAsRead()) {
            return false;
        }
        if (!Backup::make(disk_, path_, &copy_, &error_->failure)) {
            error_->backup = true;
            return false;
        }
        FileSystem::FileStat linked;
        Failure ignored;
        if (guarded_ && !copy_.isEmpty() && disk_.statPath(path_, &linked, &ignored)) {
            expected_.adoptOwnLink(linked);
        }
        return true;
    }

    // QSaveFile would do this and the commit in its commit(), but (Qt 6.4) it
    // ignores the result of its sync, so a failing disk's EIO still replaced the
    // file and reported success, and it syncs no folder after the rename, so a
    // power cut could bring the old file back. Each step is done here and checked.
    // The backup's folder is synced with the new file, before the replace: a backup
    // is on the disk before the file it keeps is replaced.
    bool syncTemporary() {
        const bool synced = copy_.isEmpty()
                                ? disk_.sync(temp_, &error_->failure)
                                : disk_.syncWithFolder(temp_, Backup::folderFor(path_), &error_->failure);
        if (!synced) {
            error_->backup = error_->failure.step == FileSystem::Step::SyncFolder;
            return false;
        }
        return disk_.close(temp_, &error_->failure);
    }

    // The last look before the replace: from here to the rename is one system call.
    bool lookAgain() { return !guarded_ || stillAsRead(); }

    bool commit() {
        if (!disk_.rename(tempPath_, path_, &error_->failure)) {
            return false;
        }
        committed_ = true;
        if (!disk_.syncFolder(folderOf(path_), &error_->failure)) {
            error_->written = true;
            return false;
        }
        if (!copy_.isEmpty()) {
            Backup::rotate(disk_, path_);
        }
        if (stamp_) {
            // The new file, unless another program put one in its place at once.
            FileSystem::FileStat placed;
            Failure ignored;
            const bool ours = disk_.statPath(path_, &placed, &ignored) && placed.exists &&
                              placed.volume == written_.volume && placed.index == written_.index;
            *stamp_ = ours ? FileStamp::reading(placed, bytes_) : FileStamp();
        }
        return true;
    }

  private:
    // Whether the file is still the one read; error->changed when it is not.
    bool stillAsRead() {
        FileStamp now;
        switch (expected_.compare(disk_, path_, &now, &error_->failure)) {
            case FileStamp::Match::Same:
                expected_ = now;
                return true;
            case FileStamp::Match::Failed:
                return false;
            case FileStamp::Match::Changed:
            case FileStamp::Match::Gone:
                break;
        }
        error_->changed = true;
        return false;
    }

    Disk& disk_;
    const QString& path_;
    const QByteArray& bytes_;
    WriteError* error_;
    FileStamp* stamp_;
    const bool guarded_;
    FileStamp expected_;  // what the file must still be when the new one is put in its place
    File temp_;
    QString tempPath_;
    QString copy_;  // the backup made for this replace
    FileSystem::FileStat written_;
    bool committed_ = false;
};

// One append, step by step: the file is opened (made when missing) and its ends
// read through the handle the line is written with; the caller may refuse it by
// its ends; it is looked at a last time; the line is written and synced. A step
// that fails after anything was written cuts the file back to its old size.
class Append {
  public:
    Append(Disk& disk, const QString& path, WriteError* error, FileStamp* stamp)
        : disk_(disk), path_(path), error_(error), stamp_(stamp) {}
    Append(const Append&) = delete;
    Append& operator=(const Append&) = delete;

    // Read through the same handle as the write, for the caller's look too: a
    // second opening cost as much as the rest of an append on a fast disk.
    bool openAndReadEnds() {
        if (!disk_.openReadWrite(path_, &file_, &created_, &error_->failure)) {
            return false;
        }
        if (!FileSystem::size(file_, &oldSize_, &error_->failure) ||
            !disk_.readAt(file_, qMax<qint64>(0, oldSize_ - kEnds), &tail_, kEnds, &error_->failure) ||
            (oldSize_ > kEnds && !disk_.readAt(file_, 0, &head_, 3, &error_->failure))) {
            undoAppend(disk_, file_, path_, oldSize_, created_);
            return false;
        }
        return true;
    }

    // A power cut can have left an earlier append's new size without its bytes: the
    // file then ends in NUL bytes (dataSize).
    bool endsTorn() const { return !tail_.isEmpty() && tail_.back() == '\0'; }

    // The line goes right after the file's data, never after the run, and the file
    // as found is kept as a backup first, whatever the run turns out to be. So the
    // file is replaced (its backup then a link to the old file, which the replace
    // leaves as it was) instead of cut back and appended to in place.
    bool replaceWithoutTornEnd(const QByteArray& line, const EndsRules& rules) {
        QByteArray data;
        const bool read = disk_.readAt(file_, 0, &data, oldSize_, &error_->failure);
        closeQuietly(disk_, file_);
        if (!read) {
            return false;
        }
        data.truncate(dataSize(data));
        const QByteArrayView tail = QByteArrayView(data).last(qMin<qsizetype>(data.size(), kEnds));
        const bool whole = data.size() <= kEnds;
        if (rules.refuse && !data.isEmpty() &&
            rules.refuse({whole ? tail : QByteArrayView(data).first(3), tail, whole})) {
            error_->refused = true;
            return false;
        }
        QByteArray bytes = std::move(data);
        if (rules.before && !bytes.isEmpty()) {
            bytes += rules.before(QByteArrayView(bytes).last(qMin<qsizetype>(bytes.size(), kEnds)));
        }
        bytes += line;
        // As an append: the file must still be the one read, when one was.
        return replace(disk_, path_, bytes, error_, Keep::Backup,
                       stamp_ && stamp_->isKnown() ? stamp_ : nullptr);
    }

    bool refusedBy(const std::function<bool(const Ends&)>& refuse) {
        if (refuse && oldSize_ > 0 && refuse({oldSize_ > kEnds ? head_ : tail_, tail_, oldSize_ <= kEnds})) {
            error_->refused = true;  // nothing written yet
            closeQuietly(disk_, file_);
            return true;
        }
        return false;
    }

    // The last look before the line is written. A file this append made was not
    // there before: as read when the reading found none.
    bool stillAsRead() {
        if (!stamp_ || !stamp_->isKnown()) {
            return true;
        }
        FileStamp::Match match = FileStamp::Match::Same;
        if (created_) {
            match = stamp_->fileExists() ? FileStamp::Match::Gone : FileStamp::Match::Same;
        } else {
            match = stamp_->compare(disk_, file_, &before_, &error_->failure);
        }
        if (match == FileStamp::Match::Same) {
            return true;
        }
        error_->changed = match != FileStamp::Match::Failed;
        undoAppend(disk_, file_, path_, oldSize_, created_);
        return false;
    }

    // An append is saved once it is synced; a file this append made is saved once
    // its name is synced in the folder too.
    bool writeLine(const QByteArray& line, const std::function<QByteArray(QByteArrayView)>& before) {
        QByteArray bytes = before && oldSize_ > 0 ? before(tail_) : QByteArray();
        bytes += line;
        FileSystem::FileStat after;
        if (!disk_.writeAt(file_, oldSize_, bytes.constData(), bytes.size(), &error_->failure) ||
            !disk_.sync(file_, &error_->failure) ||
            (created_ && !disk_.syncFolder(folderOf(path_), &error_->failure)) ||
            (stamp_ && !FileSystem::statFile(file_, &after, &error_->failure)) ||
            !disk_.close(file_, &error_->failure)) {
            // A file this append created goes again: an empty sample file would read
            // as "no samples" where the user was told "no sample file".
            error_->cutBackFailed = !undoAppend(disk_, file_, path_, oldSize_, created_);
            return false;
        }
        if (stamp_ && created_) {
            *stamp_ = FileStamp::reading(after, bytes);
        } else if (stamp_ && stamp_->isKnown()) {
            *stamp_ = before_.appended(after, bytes);
        }
        return true;
    }

  private:
    static constexpr qint64 kEnds = 4096;  // the last bytes read, for the caller's rules

    Disk& disk_;
    const QString& path_;
    WriteError* error_;
    FileStamp* stamp_;
    File file_;
    bool created_ = false;
    qint64 oldSize_ = 0;
    QByteArray head_;
    QByteArray tail_;
    FileStamp before_;  // the file as it is right before the line, when it was read before
};

}  // namespace

bool replace(Disk& disk, const QString& path, const QByteArray& bytes, WriteError* error, Keep keep,
             FileStamp* stamp) {
    *error = {};
    removeLeftBehind(disk, path);
    Replacement replacement(disk, path, bytes, error, stamp);
    return replacement.writeTemporary() && (keep == Keep::Nothing || replacement.keepBackup()) &&
           replacement.syncTemporary() && replacement.lookAgain() && replacement.commit();
}

bool appendLine(Disk& disk, const QString& path, const QByteArray& line, WriteError* error,
                const EndsRules& rules, FileStamp* stamp) {
    *error = {};
    removeLeftBehind(disk, path);
    Append append(disk, path, error, stamp);
    if (!append.openAndReadEnds()) {
        return false;
    }
    if (append.endsTorn()) {
        return append.replaceWithoutTornEnd(line, rules);
    }
    return !append.refusedBy(rules.refuse) && append.stillAsRead() && append.writeLine(line, rules.before);
}

}  // namespace Storage::SafeFile
