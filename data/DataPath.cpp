#include "data/DataPath.h"

#include "data/Host.h"
#include "data/Messages.h"
#include "data/storage/FileSystem.h"

#include <QDir>

namespace Module1 {
namespace {

using Storage::FileSystem::Kind;

// After a look that found nothing: when the program folder is not there either,
// the disk that holds it is gone (a stick pulled out and unmounted, a drive letter
// that went with it), and the data is not missing but out of reach. A missing data
// folder would otherwise be offered for creation where no folder can be made.
bool programFolderGone(Storage::FileSystem::Failure* failure) {
    const QString folder = QDir::toNativeSeparators(Host::programFolder());
    Storage::FileSystem::Entry entry;
    if (!Storage::FileSystem::look(folder, &entry, failure)) {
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
bool lookWithinReach(const QString& path, const QString& name, Storage::FileSystem::Entry* entry,
                     QString* unreachable) {
    Storage::FileSystem::Failure failure;
    if (!Storage::FileSystem::look(path, entry, &failure) ||
        (entry->kind == Kind::Absent && programFolderGone(&failure))) {
        *unreachable = Messages::unreachable(name, failure);
        return false;
    }
    return true;
}

QString fileMode(const QString& relativeName, const QString& fullPath, QString* unreachable) {
    Storage::FileSystem::Entry entry;
    if (!lookWithinReach(fullPath, relativeName, &entry, unreachable)) {
        return QString();
    }
    return entry.kind == Kind::File && !entry.hidden ? fullPath : QString();
}

QString folderMode(const QString& fullPath, QString* unreachable) {
    const QString folder = fullPath.left(fullPath.lastIndexOf(QDir::separator()));
    Storage::FileSystem::Entry entry;
    if (!lookWithinReach(folder, kDataFolder, &entry, unreachable)) {
        return QString();
    }
    if (entry.kind != Kind::Absent) {
        return entry.kind == Kind::Folder ? fullPath : QString();
    }
    // Windows runs a program opened inside a zip from a copy in the temporary
    // folder, which Windows and cleaning tools empty: data saved there is lost.
    if (Storage::FileSystem::isUnderTemporaryFolder(Host::programFolder()) &&
        Host::messageBox(Messages::temporaryFolderQuestion(),
                         {Host::Buttons::YesNo, Host::Icon::Exclamation, Host::DefaultButton::Second}) !=
            Host::Answer::Yes) {
        return QString();
    }
    if (Host::messageBox(Messages::createFolderQuestion(), {Host::Buttons::OkCancel}, folder) !=
        Host::Answer::Ok) {
        return QString();
    }
    Storage::FileSystem::Failure failure;
    if (!Storage::FileSystem::makeFolder(folder, &failure)) {
        Host::messageBox(Messages::cannotCreateFolder(failure), {.icon = Host::Icon::Critical});
        return QString();
    }
    return fullPath;
}

}  // namespace

QString dataFullPath(const QString& relativeName) {
    // The names are written with "\"; compose them with this file system's separator.
    QString relative = relativeName;
    relative.replace(QLatin1Char('\\'), QDir::separator());
    // The whole path in this system's own form: on Windows the program folder comes
    // from Qt with "/", and the folder question shows the path as its title.
    return QDir::toNativeSeparators(Host::programFolder()) + QDir::separator() + relative;
}

QString DataPath(const QString& relativeName, PathMode mode, QString* unreachable) {
    unreachable->clear();
    const QString fullPath = dataFullPath(relativeName);
    return mode == PathMode::File ? fileMode(relativeName, fullPath, unreachable)
                                  : folderMode(fullPath, unreachable);
}

}  // namespace Module1
