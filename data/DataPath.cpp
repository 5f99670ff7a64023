#include "data/DataPath.h"

#include "data/Messages.h"
#include "data/storage/Disk.h"

#include <QDir>

namespace Module1 {
namespace {

using Storage::FileSystem::Kind;

// After a look that found nothing: when the program folder is not there either,
// the disk that holds it is gone (a stick pulled out and unmounted, a drive letter
// that went with it), and the data is not missing but out of reach. A missing data
// folder would otherwise be offered for creation where no folder can be made.
bool programFolderGone(Storage::Disk& disk, const QString& programFolder,
                       Storage::FileSystem::Failure* failure) {
    const QString folder = QDir::toNativeSeparators(programFolder);
    Storage::FileSystem::Entry entry;
    if (!disk.look(folder, &entry, failure)) {
        return true;
    }
    if (entry.kind != Kind::Absent) {
        return false;
    }
    *failure = {Storage::FileSystem::Step::Look,
                Storage::FileSystem::codeFor(Storage::FileSystem::Cause::NotFound), folder};
    return true;
}

// Looks at path; false, with the message naming `name` in *unreachable, when it
// cannot be reached.
bool lookWithinReach(Storage::Disk& disk, const QString& programFolder, const QString& path,
                     const QString& name, Storage::FileSystem::Entry* entry, QString* unreachable) {
    Storage::FileSystem::Failure failure;
    if (!disk.look(path, entry, &failure) ||
        (entry->kind == Kind::Absent && programFolderGone(disk, programFolder, &failure))) {
        *unreachable = Messages::unreachable(name, failure);
        return false;
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(QString programFolder, Storage::Disk& disk)
    : programFolder_(std::move(programFolder)), disk_(disk) {}

QString DataFolder::fullPath(const QString& relativeName) const {
    // The names are written with "\"; compose them with this file system's separator.
    QString relative = relativeName;
    relative.replace(QLatin1Char('\\'), QDir::separator());
    // The whole path in this system's own form: on Windows the program folder comes
    // from Qt with "/", and the folder question shows the path as its title.
    return QDir::toNativeSeparators(programFolder_) + QDir::separator() + relative;
}

DataPathAnswer DataFolder::DataPath(const QString& relativeName, PathMode mode,
                                    const Consent& consent) const {
    DataPathAnswer answer;
    const QString path = fullPath(relativeName);
    Storage::FileSystem::Entry entry;
    if (mode == PathMode::File) {
        if (lookWithinReach(disk_, programFolder_, path, relativeName, &entry, &answer.unreachable) &&
            entry.kind == Kind::File && !entry.hidden) {
            answer.path = path;
        }
        return answer;
    }
    const QString folder = path.left(path.lastIndexOf(QDir::separator()));
    if (!lookWithinReach(disk_, programFolder_, folder, kDataFolder, &entry, &answer.unreachable)) {
        return answer;
    }
    if (entry.kind != Kind::Absent) {
        if (entry.kind == Kind::Folder) {
            answer.path = path;
        }
        return answer;
    }
    // Windows runs a program opened inside a zip from a copy in the temporary
    // folder, which Windows and cleaning tools empty: data saved there is lost.
    if (Storage::FileSystem::isUnderTemporaryFolder(programFolder_)) {
        const std::optional<bool> there = consent.answerTo(Question::DataFolderUnderTemporary);
        if (!there) {
            answer.ask = Ask{Question::DataFolderUnderTemporary, QString()};
            return answer;
        }
        if (!*there) {
            return answer;
        }
    }
    const std::optional<bool> make = consent.answerTo(Question::MakeDataFolder);
    if (!make) {
        answer.ask = Ask{Question::MakeDataFolder, folder};
        return answer;
    }
    if (!*make) {
        return answer;
    }
    Storage::FileSystem::Failure failure;
    if (!disk_.makeFolder(folder, &failure)) {
        answer.unreachable = Messages::cannotCreateFolder(failure);
        return answer;
    }
    answer.path = path;
    return answer;
}

}  // namespace Module1
