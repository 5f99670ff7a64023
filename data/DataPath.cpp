#include "DataPath.h"

#include "Host.h"
#include "storage/Messages.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace Module1 {

QString DataFullPath(const QString& relativeName) {
    // The names are written with "\"; compose them with this file system's separator.
    QString relative = relativeName;
    relative.replace(QLatin1Char('\\'), QDir::separator());
    // The whole path in this system's own form: on Windows the program folder comes
    // from Qt with "/", and the folder question shows the path as its title.
    return QDir::toNativeSeparators(Host::programFolder()) + QDir::separator() + relative;
}

QString DataPath(const QString& relativeName, int mode) {
    QString fullPath = DataFullPath(relativeName);

    if (mode == kFileMode) {
        const QFileInfo file(fullPath);
        return file.isFile() && !file.isHidden() ? fullPath : QString();
    }

    const QString folder = fullPath.left(fullPath.lastIndexOf(QDir::separator()));
    const QFileInfo info(folder);
    if (info.exists()) {
        return info.isDir() ? fullPath : QString();
    }
    if (Host::MsgBox(Messages::createFolderQuestion(), Host::vbOKCancel, folder) != Host::vbOK) {
        return QString();
    }
    FileSystem::Failure failure;
    if (!SafeFile::makeFolder(folder, &failure)) {
        Host::MsgBox(Messages::cannotCreateFolder(failure), Host::vbCritical);
        return QString();
    }
    return fullPath;
}

}  // namespace Module1
