#include "data/storage/WindowsPath.h"

#include <QStringList>

#include <optional>

namespace Storage::WindowsPath {
namespace {

constexpr QStringView kLong = u"\\\\?\\";
constexpr QStringView kLongShare = u"\\\\?\\UNC\\";
constexpr QStringView kDevice = u"\\\\.\\";

// An absolute path's root, "C:" or "\\server\share", and what follows it.
struct Absolute {
    QString root;
    bool share = false;
    QString rest;
};

bool startsWithDrive(const QString& path) {
    return path.size() >= 2 && path[1] == u':' &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

// Of a path with "\" only; nothing when it is not absolute.
std::optional<Absolute> absolute(const QString& path) {
    if (startsWithDrive(path) && path.size() >= 3 && path[2] == u'\\') {
        return Absolute{path.left(2), false, path.mid(3)};
    }
    if (path.startsWith(u"\\\\")) {
        const qsizetype serverEnd = path.indexOf(u'\\', 2);
        if (serverEnd <= 2) {
            return std::nullopt;
        }
        qsizetype shareEnd = path.indexOf(u'\\', serverEnd + 1);
        if (shareEnd < 0) {
            shareEnd = path.size();
        }
        if (shareEnd == serverEnd + 1) {
            return std::nullopt;  // a server without a share is no folder
        }
        return Absolute{path.left(shareEnd), true, path.mid(shareEnd)};
    }
    return std::nullopt;
}

// The path made absolute from the current folder, as Windows does for a plain path.
std::optional<Absolute> fromCurrent(const QString& path, const QString& currentFolder) {
    if (std::optional<Absolute> parts = absolute(path)) {
        return parts;
    }
    // "C:name" is taken from the current folder Windows keeps for that drive,
    // which only Windows knows; "\\server" alone names no folder.
    if (path.isEmpty() || startsWithDrive(path) || path.startsWith(u"\\\\")) {
        return std::nullopt;
    }
    QString current = currentFolder;
    current.replace(u'/', u'\\');
    std::optional<Absolute> parts = absolute(current);
    if (!parts) {
        return std::nullopt;
    }
    if (path.startsWith(u'\\')) {
        parts->rest = path;  // from the root of the current folder's drive or share
    } else {
        parts->rest += u'\\' + path;
    }
    return parts;
}

}  // namespace

QString longForm(const QString& path, const QString& currentFolder) {
    QString separated = path;
    separated.replace(u'/', u'\\');
    if (separated.startsWith(kLong) || separated.startsWith(kDevice)) {
        return separated;
    }
    const std::optional<Absolute> parts = fromCurrent(separated, currentFolder);
    if (!parts) {
        return separated;
    }
    QStringList kept;
    for (const QString& name : parts->rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (name == u"..") {
            if (!kept.isEmpty()) {
                kept.removeLast();
            }
        } else if (name != u".") {
            kept.append(name);
        }
    }
    // The root keeps its "\": "\\?\C:" without one names the volume, not its root folder.
    const QString root =
        parts->share ? kLongShare.toString() + parts->root.sliced(2) : kLong.toString() + parts->root;
    return root + u'\\' + kept.join(u'\\');
}

QString plainForm(const QString& path) {
    if (path.startsWith(kLongShare)) {
        return QStringLiteral("\\\\") + path.sliced(kLongShare.size());
    }
    if (path.startsWith(kLong)) {
        return path.sliced(kLong.size());
    }
    return path;
}

}  // namespace Storage::WindowsPath
