#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace SafeFile {

bool readAll(const QString& path, QByteArray* bytes, QString* error) {
    error->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    *bytes = std::move(content);
    return true;
}

bool writeAll(QIODevice& device, const QByteArray& bytes, QString* error) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            *error = device.errorString().isEmpty() ? QStringLiteral("the data could not be written")
                                                    : device.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

bool replace(const QString& path, const QByteArray& bytes, QString* error) {
    error->clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // A short write on a full disk is not always reported by QSaveFile itself, and
    // commit() would then put a truncated file in place of the good one: check
    // every write and cancel on the first shortfall.
    if (!writeAll(file, bytes, error) || !file.flush()) {
        if (error->isEmpty()) {
            *error = file.errorString();
        }
        file.cancelWriting();  // the destructor then removes the temporary file
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool appendLine(const QString& path, const QByteArray& line, QString* error) {
    error->clear();
    QFile file(path);
    const bool existed = file.exists();
    // Unbuffered, so that each write's count is what reached the file and the
    // cut-back below has no buffered bytes left to flush after it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    const qint64 oldSize = file.size();
    QByteArray bytes;
    if (oldSize > 0) {
        if (!file.seek(oldSize - qMin<qint64>(oldSize, 2))) {
            *error = file.errorString();
            return false;
        }
        const QByteArray tail = file.read(2);
        if (!tail.endsWith("\r\n")) {
            bytes = tail.endsWith('\r') ? QByteArray("\n") : QByteArray("\r\n");
        }
    }
    bytes += line;
    if (!file.seek(oldSize) || !writeAll(file, bytes, error) || !file.flush()) {
        if (error->isEmpty()) {
            *error = file.errorString();
        }
        // A file this append created goes again: an empty sample file would read as
        // "no samples" where the user was told "no sample file".
        if (!existed) {
            file.close();
            file.remove();
        } else if (!file.resize(oldSize)) {
            *error += QStringLiteral("; the file could not be cut back to its old size: %1")
                          .arg(file.errorString());
        }
        return false;
    }
    return true;
}

bool makeFolder(const QString& folder, QString* error) {
    const QFileInfo info(folder);
    if (info.isDir()) {
        return true;
    }
    if (info.exists()) {
        *error = QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    std::error_code failure;
    std::filesystem::create_directory(std::filesystem::path(folder.toStdU16String()), failure);
    if (failure) {
        *error = QStringLiteral("the folder %1 cannot be created: %2")
                     .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(failure.message()));
        return false;
    }
    return true;
}

}  // namespace SafeFile
