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

DataPathAnswer found(const QString& path) {
    DataPathAnswer answer;
    answer.status = PathStatus::Found;
    answer.path = path;
    return answer;
}

DataPathAnswer outOfReach(QString message) {
    DataPathAnswer answer;
    answer.status = PathStatus::Unreachable;
    answer.message = std::move(message);
    return answer;
}

DataPathAnswer asking(Ask question) {
    DataPathAnswer answer;
    answer.status = PathStatus::NeedsAnswer;
    answer.ask = std::move(question);
    return answer;
}

// Looks at path; the answer naming `name` when it cannot be reached.
std::optional<DataPathAnswer> lookWithinReach(Storage::Disk& disk, const QString& programFolder,
                                              const QString& path, const QString& name,
                                              Storage::FileSystem::Entry* entry) {
    Storage::FileSystem::Failure failure;
    if (!disk.look(path, entry, &failure) ||
        (entry->kind == Kind::Absent && programFolderGone(disk, programFolder, &failure))) {
        return outOfReach(Messages::unreachable(name, failure));
    }
    return std::nullopt;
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
    const QString path = fullPath(relativeName);
    Storage::FileSystem::Entry entry;
    if (mode == PathMode::File) {
        if (std::optional<DataPathAnswer> out =
                lookWithinReach(disk_, programFolder_, path, relativeName, &entry)) {
            return *out;
        }
        return entry.kind == Kind::File && !entry.hidden ? found(path) : DataPathAnswer();
    }
    const QString folder = path.left(path.lastIndexOf(QDir::separator()));
    if (std::optional<DataPathAnswer> out =
            lookWithinReach(disk_, programFolder_, folder, kDataFolder, &entry)) {
        return *out;
    }
    if (entry.kind != Kind::Absent) {
        return entry.kind == Kind::Folder ? found(path) : DataPathAnswer();
    }
    // Windows runs a program opened inside a zip from a copy in the temporary
    // folder, which Windows and cleaning tools empty: data saved there is lost.
    if (Storage::FileSystem::isUnderTemporaryFolder(programFolder_)) {
        const std::optional<bool> there = consent.answerTo(Question::DataFolderUnderTemporary);
        if (!there) {
            return asking({Question::DataFolderUnderTemporary, QString()});
        }
        if (!*there) {
            return {};
        }
    }
    const std::optional<bool> make = consent.answerTo(Question::MakeDataFolder);
    if (!make) {
        return asking({Question::MakeDataFolder, folder});
    }
    if (!*make) {
        return {};
    }
    Storage::FileSystem::Failure failure;
    if (!disk_.makeFolder(folder, &failure)) {
        return outOfReach(Messages::cannotCreateFolder(failure));
    }
    return found(path);
}

}  // namespace Module1
