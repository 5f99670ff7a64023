#include "DataPath.h"

#include "Host.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace Module1 {

QString DataPath(const QString& relativeName, int mode) {
    // The names are written with "\"; compose them with this file system's separator.
    QString relative = relativeName;
    relative.replace(QLatin1Char('\\'), QDir::separator());
    QString fullPath = Host::programFolder() + QDir::separator() + relative;

    if (mode == kFileMode) {
        const QFileInfo file(fullPath);
        return file.isFile() && !file.isHidden() ? fullPath : QString();
    }

    const QString folder = fullPath.left(fullPath.lastIndexOf(QDir::separator()));
    const QFileInfo info(folder);
    if (info.exists()) {
        return info.isDir() ? fullPath : QString();
    }
    if (Host::MsgBox(QStringLiteral("データフォルダがありません。フォルダを作成しますか？"), Host::vbOKCancel,
                     folder) != Host::vbOK) {
        return QString();
    }
    QString reason;
    if (!SafeFile::makeFolder(folder, &reason)) {
        Host::MsgBox(QStringLiteral("データフォルダを作成できません。\n%1").arg(reason), Host::vbCritical);
        return QString();
    }
    return fullPath;
}

}  // namespace Module1
