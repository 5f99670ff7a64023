#include "data/storage/Backup.h"

#include "data/storage/Disk.h"
#include "data/storage/TemporaryFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace Storage::Backup {
namespace {

// The copies of one file: its name split where a copy's date goes in.
struct Naming {
    QString fileName;   // "ベース情報.txt"
    QString base;       // "ベース情報"
    QString extension;  // ".txt", or empty
};

Naming namingOf(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return {info.fileName(), info.completeBaseName(), suffix.isEmpty() ? QString() : u'.' + suffix};
}

// Named by earlier versions: the whole file name, then a dot and the UTC time, to
// the millisecond ("ベース情報.txt.20261214-232732-607"). Their names sort as they were made.
bool isEarlierCopy(const Naming& naming, const QString& entry) {
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}$"));
    return entry.size() > naming.fileName.size() + 1 && entry.startsWith(naming.fileName) &&
           entry[naming.fileName.size()] == u'.' &&
           stamp.match(QStringView(entry).sliced(naming.fileName.size() + 1)).hasMatch();
}

// The number of a copy named this version's way, or 0 when the entry is none.
qint64 numberOf(const Naming& naming, const QString& entry) {
    static const QRegularExpression dated(QStringLiteral("^ \\d{4}-\\d{2}-\\d{2} \\d{6} \\((\\d{1,9})\\)$"));
    if (entry.size() <= naming.base.size() + naming.extension.size() || !entry.startsWith(naming.base) ||
        !entry.endsWith(naming.extension)) {
        return 0;
    }
    const QRegularExpressionMatch match = dated.match(QStringView(entry).sliced(
        naming.base.size(), entry.size() - naming.base.size() - naming.extension.size()));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

struct Copy {
    QString name;
    qint64 number = 0;  // 0: named the earlier way
};

// Whether the name is one of the file's copies, of either naming.
bool isCopyName(const Naming& naming, QStringView name) {
    const QString entry = name.toString();
    return numberOf(naming, entry) > 0 || isEarlierCopy(naming, entry);
}

// What copies of the file that a power cut stopped left in the folder: the
// temporary files they were written through, and the ".part" files of the version
// before, named after the copy they were for.
void removeLeftBehind(Disk& disk, const QString& folder, const Naming& naming) {
    // Once a run and file, as beside the file (SafeFile).
    if (!disk.firstTime(QStringLiteral("left behind in ") + QDir(folder).filePath(naming.fileName))) {
        return;
    }
    TemporaryFiles::removeLeftBehind(disk, folder,
                                     [&naming](QStringView target) { return isCopyName(naming, target); });
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)) {
        if (isCopyName(naming, QStringView(name).chopped(5))) {
            TemporaryFiles::removeIfLeftBehind(disk, dir.filePath(name));
        }
    }
}

// The file's copies, oldest first: the earlier way's by their times, then the
// others by their numbers (by name after that, should two share one).
std::vector<Copy> listCopies(const QString& path) {
    const Naming naming = namingOf(path);
    std::vector<Copy> copies;
    const QStringList entries = QDir(folderFor(path)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (isEarlierCopy(naming, entry)) {
            copies.push_back({entry, 0});
        } else if (const qint64 number = numberOf(naming, entry); number > 0) {
            copies.push_back({entry, number});
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& a, const Copy& b) { return a.number < b.number; });
    return copies;
}

// Copies the file to a new file of the target's name, synced; a copy is complete
// under its name or not there at all (it is written under a temporary name first).
// The folder is left for the caller to sync, as with a link.
bool copyFile(Disk& disk, const QString& path, const QString& target, FileSystem::Failure* failure) {
    FileSystem::File source;
    QByteArray bytes;
    if (!disk.openRead(path, &source, failure) || !disk.readToEnd(source, &bytes, failure)) {
        return false;
    }
    FileSystem::File copy;
    if (!TemporaryFiles::createBeside(disk, target, &copy, failure)) {
        return false;
    }
    const QString part = copy.path;
    if (!disk.writeAt(copy, 0, bytes.constData(), bytes.size(), failure) || !disk.sync(copy, failure) ||
        !disk.close(copy, failure) || !disk.rename(part, target, failure)) {
        if (copy.isOpen()) {
            FileSystem::Failure ignored;
            disk.close(copy, &ignored);
        }
        disk.remove(part);
        return false;
    }
    return true;
}

}  // namespace

QString folderFor(const QString& path) {
    return QFileInfo(path).dir().filePath(QStringLiteral("backup"));
}

QStringList copiesOf(const QString& path) {
    QStringList names;
    for (const Copy& copy : listCopies(path)) {
        names.append(copy.name);
    }
    return names;
}

bool make(Disk& disk, const QString& path, QString* copy, FileSystem::Failure* failure) {
    copy->clear();
    FileSystem::Entry entry;
    if (!disk.look(path, &entry, failure)) {
        return false;  // a file that cannot be reached cannot be kept
    }
    if (entry.kind != FileSystem::Kind::File) {
        return true;  // nothing to lose yet (a folder in the file's place fails the write itself)
    }
    const QString folder = folderFor(path);
    if (!disk.makeFolder(folder, failure)) {
        return false;
    }
    const Naming naming = namingOf(path);
    removeLeftBehind(disk, folder, naming);
    // Digits and dashes whatever the system's language; no ":", which Windows
    // refuses in a name.
    const QString when = QLocale::c().toString(disk.now(), QStringLiteral("yyyy-MM-dd HHmmss"));
    const std::vector<Copy> copies = listCopies(path);
    qint64 number = copies.empty() ? 1 : copies.back().number + 1;
    QString target;
    do {
        target = QDir(folder).filePath(naming.base + u' ' + when + QStringLiteral(" (") +
                                       QString::number(number) + u')' + naming.extension);
        ++number;
    } while (QFileInfo::exists(target));  // made meanwhile by another copy of the program
    FileSystem::Failure linkFailure;
    if (disk.link(path, target, &linkFailure)) {
        *copy = target;
        return true;
    }
    // No hard links here (or none allowed for this file): a copy, synced like any
    // file this program writes.
    if (!copyFile(disk, path, target, failure)) {
        return false;
    }
    *copy = target;
    return true;
}

void rotate(Disk& disk, const QString& path) {
    const QDir folder(folderFor(path));
    const std::vector<Copy> copies = listCopies(path);
    for (size_t i = 0; i + kKeep < copies.size(); ++i) {
        disk.remove(folder.filePath(copies[i].name));
    }
}

}  // namespace Storage::Backup
