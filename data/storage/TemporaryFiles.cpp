/*
 * Names, creates and later clears out the temporary files that saves write beside their targets.
 * The target's name is part of the temporary name, so a sweep recovers it from a folder listing
 * alone. Creating and parsing share the constants below, which must therefore change together.
 */
#include "data/storage/TemporaryFiles.h"

#include "data/storage/Disk.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

namespace Storage::TemporaryFiles {
namespace {

constexpr QStringView kInfix = u".saving-";
constexpr QStringView kSuffix = u".tmp";
constexpr int kLetterCount = 6;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Has to accept the same characters as kLetters, or targetOf would miss files that createBeside
// made.
bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

}  // namespace

bool createBeside(Disk& disk, const QString& target, FileSystem::File* file, FileSystem::Failure* failure) {
    for (int attempt = 0;; ++attempt) {
        QString name = target;
        name += kInfix;
        for (int i = 0; i < kLetterCount; ++i) {
            // sizeof counts the closing NUL: 37 - 1 gives indexes 0 to 35.
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        }
        name += kSuffix;
        if (disk.createNew(name, file, failure)) {
            return true;
        }
        // Only a taken name is worth another draw, and the 101st one gives up.
        if (!FileSystem::nameTaken(failure->code) || attempt == 100) {
            return false;
        }
    }
}

QString targetOf(QStringView name) {
    // 8 + 6 + 4 = 18: a.txt.saving-k3x9q2.tmp has 23 characters, leaving 5 for a.txt.
    const qsizetype tail = kInfix.size() + kLetterCount + kSuffix.size();
    if (name.size() <= tail || !name.endsWith(kSuffix)) {
        return QString();
    }
    const qsizetype target = name.size() - tail;
    if (name.sliced(target, kInfix.size()) != kInfix) {
        return QString();
    }
    for (const QChar c : name.sliced(target + kInfix.size(), kLetterCount)) {
        if (!isLetter(c)) {
            return QString();
        }
    }
    return name.first(target).toString();
}

void removeLeftBehind(Disk& disk, const QString& folder,
                      const std::function<bool(QStringView target)>& madeFor) {
    const QDir dir(folder);
    // Only names of this naming are looked at closer: a folder of many files costs one listing.
    const QString pattern = QStringLiteral("*%1*%2").arg(kInfix, kSuffix);
    const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        // The wildcard also matches names with a wrong letter count, so each is parsed strictly.
        const QString target = targetOf(name);
        if (target.isEmpty() || !madeFor(target)) {
            continue;
        }
        removeIfLeftBehind(disk, dir.filePath(name));
    }
}

void removeIfLeftBehind(Disk& disk, const QString& path) {
    FileSystem::FileStat stat;
    FileSystem::Failure ignored;
    // Nanoseconds become seconds; a modification time in the future gives a negative age, which
    // keeps the file.
    if (disk.statPath(path, &stat, &ignored) && stat.exists &&
        QDateTime::currentSecsSinceEpoch() - stat.modified / 1'000'000'000 > kLeftBehindAfterSeconds) {
        disk.remove(path);
    }
}

}  // namespace Storage::TemporaryFiles
