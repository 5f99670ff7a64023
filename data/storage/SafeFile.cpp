#include "storage/SafeFile.h"

#include "storage/Backup.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace SafeFile {
namespace {

using FileSystem::Failure;
using FileSystem::File;

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// A new file beside the target, "<name>.<six letters>", that no one else uses.
bool createBeside(const QString& target, File* file, Failure* failure) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
        QString name = target + u'.';
        for (int i = 0; i < 6; ++i) {
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        }
        if (FileSystem::createNew(name, file, failure)) {
            return true;
        }
        if (!FileSystem::nameTaken(failure->code) || attempt == 100) {
            return false;
        }
    }
}

void closeQuietly(File& file) {
    if (file.isOpen()) {
        Failure ignored;
        FileSystem::close(file, &ignored);
    }
}

// Undoes an append that failed: the file goes back to its old size, or away when
// the append made it. False when the file could not be cut back.
bool undoAppend(File& file, const QString& path, qint64 oldSize, bool created) {
    Failure ignored;
    if (created) {
        closeQuietly(file);
        FileSystem::remove(path);
        return true;
    }
    File again;
    File& target = file.isOpen() ? file : again;
    bool made = false;
    if (!file.isOpen() && !FileSystem::openReadWrite(path, &again, &made, &ignored)) {
        return false;
    }
    const bool cut = FileSystem::truncate(target, oldSize, &ignored);
    // Best effort: after a failed sync the disk may refuse this one too.
    FileSystem::sync(target, &ignored);
    closeQuietly(target);
    return cut;
}

}  // namespace

bool readAll(const QString& path, QByteArray* bytes, Failure* failure, FileStamp* stamp) {
    File file;
    QByteArray content;
    FileSystem::FileStat stat;
    if (!FileSystem::openRead(path, &file, failure) || !FileSystem::readToEnd(file, &content, failure) ||
        (stamp && !FileSystem::statFile(file, &stat, failure))) {
        return false;
    }
    closeQuietly(file);  // a read-only handle loses nothing when its closing fails
    if (stamp) {
        *stamp = FileStamp::reading(stat, content);
    }
    *bytes = std::move(content);
    return true;
}

bool replace(const QString& path, const QByteArray& bytes, WriteError* error, Keep keep, FileStamp* stamp) {
    *error = {};
    // What the file must still be when the new one is put in its place.
    const bool guarded = stamp && stamp->isKnown();
    FileStamp expected = guarded ? *stamp : FileStamp();
    File temp;
    if (!createBeside(path, &temp, &error->failure)) {
        return false;
    }
    const QString tempPath = temp.path;
    QString copy;  // the backup made for this replace
    const auto undo = [&] {
        closeQuietly(temp);
        FileSystem::remove(tempPath);
        if (!copy.isEmpty()) {
            FileSystem::remove(copy);
        }
        return false;
    };
    const auto stillAsRead = [&] {
        FileStamp now;
        switch (expected.compare(path, &now, &error->failure)) {
            case FileStamp::Match::Same:
                expected = now;
                return true;
            case FileStamp::Match::Failed:
                return false;
            case FileStamp::Match::Changed:
            case FileStamp::Match::Gone:
                break;
        }
        error->changed = true;
        return false;
    };
    FileSystem::copyMode(path, temp);
    FileSystem::FileStat written;
    if (!FileSystem::writeAt(temp, 0, bytes.constData(), bytes.size(), &error->failure) ||
        !FileSystem::statFile(temp, &written, &error->failure)) {
        return undo();
    }
    if (keep == Keep::Backup) {
        // Never a backup of a file that is not the one read; the link's own change to
        // the file's times is then taken as this program's. A reading that compares
        // bytes anyway is read once, right before the replace.
        if (guarded && !expected.comparesBytes() && !stillAsRead()) {
            return undo();
        }
        if (!Backup::make(path, &copy, &error->failure)) {
            error->backup = true;
            return undo();
        }
        FileSystem::FileStat linked;
        Failure ignored;
        if (guarded && !copy.isEmpty() && FileSystem::statPath(path, &linked, &ignored)) {
            expected.adoptOwnLink(linked);
        }
    }
    // QSaveFile would do the steps below in commit(), but (Qt 6.4) it ignores the
    // result of its sync, so a failing disk's EIO still replaced the file and
    // reported success, and it syncs no folder after the rename, so a power cut
    // could bring the old file back. Each step is done here and checked. The
    // backup's folder is synced with the new file, before the replace: a backup is
    // on the disk before the file it keeps is replaced.
    const bool synced = copy.isEmpty()
                            ? FileSystem::sync(temp, &error->failure)
                            : FileSystem::syncWithFolder(temp, Backup::folderFor(path), &error->failure);
    if (!synced) {
        error->backup = error->failure.step == FileSystem::Step::SyncFolder;
        return undo();
    }
    if (!FileSystem::close(temp, &error->failure)) {
        return undo();
    }
    // The last look before the replace: from here to the rename is one system call.
    if (guarded && !stillAsRead()) {
        return undo();
    }
    if (!FileSystem::rename(tempPath, path, &error->failure)) {
        return undo();
    }
    if (!FileSystem::syncFolder(folderOf(path), &error->failure)) {
        error->written = true;
        return false;
    }
    if (!copy.isEmpty()) {
        Backup::rotate(path);
    }
    if (stamp) {
        // The new file, unless another program put one in its place at once.
        FileSystem::FileStat placed;
        Failure ignored;
        const bool ours = FileSystem::statPath(path, &placed, &ignored) && placed.exists &&
                          placed.volume == written.volume && placed.index == written.index;
        *stamp = ours ? FileStamp::reading(placed, bytes) : FileStamp();
    }
    return true;
}

bool appendLine(const QString& path, const QByteArray& line, WriteError* error,
                const std::function<bool(const Ends&)>& refuse, FileStamp* stamp) {
    *error = {};
    File file;
    bool created = false;
    if (!FileSystem::openReadWrite(path, &file, &created, &error->failure)) {
        return false;
    }
    // Read through the same handle as the write, for the caller's look too: a second
    // opening cost as much as the rest of an append on a fast disk.
    constexpr qint64 kEnds = 4096;
    qint64 oldSize = 0;
    QByteArray tail;
    QByteArray head;
    if (!FileSystem::size(file, &oldSize, &error->failure) ||
        !FileSystem::readAt(file, qMax<qint64>(0, oldSize - kEnds), &tail, kEnds, &error->failure) ||
        (oldSize > kEnds && !FileSystem::readAt(file, 0, &head, 3, &error->failure))) {
        undoAppend(file, path, oldSize, created);
        return false;
    }
    if (refuse && oldSize > 0 && refuse({oldSize > kEnds ? head : tail, tail, oldSize <= kEnds})) {
        error->refused = true;  // nothing written yet
        closeQuietly(file);
        return false;
    }
    // The last look before the line is written. A file this append made was not
    // there before: as read when the reading found none.
    FileStamp before;
    if (stamp && stamp->isKnown()) {
        FileStamp::Match match = FileStamp::Match::Same;
        if (created) {
            match = stamp->fileExists() ? FileStamp::Match::Gone : FileStamp::Match::Same;
        } else {
            match = stamp->compare(file, &before, &error->failure);
        }
        if (match != FileStamp::Match::Same) {
            error->changed = match != FileStamp::Match::Failed;
            undoAppend(file, path, oldSize, created);
            return false;
        }
    }
    QByteArray bytes;
    if (oldSize > 0 && !tail.endsWith("\r\n")) {
        bytes = tail.endsWith('\r') ? QByteArray("\n") : QByteArray("\r\n");
    }
    bytes += line;
    // An append is saved once it is synced; a file this append made is saved once its
    // name is synced in the folder too.
    FileSystem::FileStat after;
    if (!FileSystem::writeAt(file, oldSize, bytes.constData(), bytes.size(), &error->failure) ||
        !FileSystem::sync(file, &error->failure) ||
        (created && !FileSystem::syncFolder(folderOf(path), &error->failure)) ||
        (stamp && !FileSystem::statFile(file, &after, &error->failure)) ||
        !FileSystem::close(file, &error->failure)) {
        // A file this append created goes again: an empty sample file would read as
        // "no samples" where the user was told "no sample file".
        error->cutBackFailed = !undoAppend(file, path, oldSize, created);
        return false;
    }
    if (stamp) {
        if (created) {
            *stamp = FileStamp::reading(after, bytes);
        } else if (stamp->isKnown()) {
            *stamp = before.appended(after, bytes);
        }
    }
    return true;
}

bool makeFolder(const QString& folder, Failure* failure) {
    FileSystem::Entry entry;
    if (!FileSystem::look(folder, &entry, failure)) {
        return false;  // there, but out of reach: nothing is made in its place
    }
    if (entry.kind == FileSystem::Kind::Folder) {
        return true;
    }
    // The new folder is an entry of its parent: synced, so the files put into it
    // cannot vanish with it in a power cut.
    return FileSystem::createFolder(folder, failure) && FileSystem::syncFolder(folderOf(folder), failure);
}

}  // namespace SafeFile
