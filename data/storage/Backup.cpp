#include "data/storage/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Storage::Backup {
namespace {

// UTC, so that the names sort in the order the copies were made even across a
// change to or from summer time.
constexpr auto kStampFormat = "yyyyMMdd-HHmmss-zzz";

bool isCopyName(const QString& fileName, const QString& entry) {
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}$"));
    return entry.size() > fileName.size() + 1 && entry.startsWith(fileName) &&
           entry[fileName.size()] == u'.' &&
           stamp.match(QStringView(entry).sliced(fileName.size() + 1)).hasMatch();
}

// Two copies made within one millisecond must not share a name (the second would
// replace the first), and a clock set back must not make a new copy sort before
// an older one of this run: each stamp is at least one millisecond after the last.
QDateTime nextStamp() {
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (last.isValid() && now <= last) {
        now = last.addMSecs(1);
    }
    last = now;
    return now;
}

// Copies the file to a new file of the target's name, synced; a copy is complete
// under its name or not there at all (it is written under a name of its own first).
// The folder is left for the caller to sync, as with a link.
bool copyFile(const QString& path, const QString& target, FileSystem::Failure* failure) {
    FileSystem::File source;
    QByteArray bytes;
    if (!FileSystem::openRead(path, &source, failure) || !FileSystem::readToEnd(source, &bytes, failure)) {
        return false;
    }
    const QString part = target + QStringLiteral(".part");
    FileSystem::File copy;
    if (!FileSystem::createNew(part, &copy, failure)) {
        return false;
    }
    if (!FileSystem::writeAt(copy, 0, bytes.constData(), bytes.size(), failure) ||
        !FileSystem::sync(copy, failure) || !FileSystem::close(copy, failure) ||
        !FileSystem::rename(part, target, failure)) {
        if (copy.isOpen()) {
            FileSystem::Failure ignored;
            FileSystem::close(copy, &ignored);
        }
        FileSystem::remove(part);
        return false;
    }
    return true;
}

}  // namespace

QString folderFor(const QString& path) {
    return QFileInfo(path).dir().filePath(QStringLiteral("backup"));
}

QStringList copiesOf(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    QStringList copies;
    const QStringList entries = QDir(folderFor(path)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (isCopyName(fileName, entry)) {
            copies.append(entry);
        }
    }
    return copies;
}

bool make(const QString& path, QString* copy, FileSystem::Failure* failure) {
    copy->clear();
    const QFileInfo source(path);
    FileSystem::Entry entry;
    if (!FileSystem::look(path, &entry, failure)) {
        return false;  // a file that cannot be reached cannot be kept
    }
    if (entry.kind != FileSystem::Kind::File) {
        return true;  // nothing to lose yet (a folder in the file's place fails the write itself)
    }
    const QString folder = folderFor(path);
    if (!FileSystem::makeFolder(folder, failure)) {
        return false;
    }
    QString target;
    do {
        target = QDir(folder).filePath(source.fileName() + u'.' +
                                       nextStamp().toString(QLatin1String(kStampFormat)));
    } while (QFileInfo::exists(target));  // copies left by an earlier run
    FileSystem::Failure linkFailure;
    if (FileSystem::link(path, target, &linkFailure)) {
        *copy = target;
        return true;
    }
    // No hard links here (or none allowed for this file): a copy, synced like any
    // file this program writes.
    if (!copyFile(path, target, failure)) {
        return false;
    }
    *copy = target;
    return true;
}

void rotate(const QString& path) {
    const QString folder = folderFor(path);
    const QStringList copies = copiesOf(path);
    for (qsizetype i = 0; i + kKeep < copies.size(); ++i) {
        FileSystem::remove(QDir(folder).filePath(copies[i]));
    }
}

}  // namespace Storage::Backup
