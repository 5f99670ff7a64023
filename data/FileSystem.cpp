/*
 * Translates system error codes to causes and back through one table, reads an open file to its
 * end, and keeps a list of planned failures. injectFailure adds to that list, and Detail::injected
 * looks up a step and path in it, uses up the matching entry and reports its failure. The list is
 * shared by the whole process and has no lock.
 */
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace FileSystem {
namespace {

struct Injection {
    Step step;
    int code;
    QString folderName;
    // How many matching calls still pass before this failure strikes.
    int after;
};

std::vector<Injection>& injections() {
    static std::vector<Injection> list;
    return list;
}

// A step on a folder has that folder as its path, so its own name counts; other steps take the
// name of the folder around the file. Opening VBdata/a.txt and creating VBdata both give "VBdata".
QString folderNameOf(Step step, const QString& path) {
    const QFileInfo info(path);
    return step == Step::SyncFolder || step == Step::CreateFolder ? info.fileName() : info.dir().dirName();
}

}  // namespace

Cause causeOf(int code) {
    for (const Detail::CodeCause& entry : Detail::causeTable()) {
        if (entry.code == code) {
            return entry.cause;
        }
    }
    return Cause::Other;
}

int codeFor(Cause cause) {
    for (const Detail::CodeCause& entry : Detail::causeTable()) {
        // The first entry with the cause wins, so the table's order decides when several codes
        // share one.
        if (entry.cause == cause) {
            return entry.code;
        }
    }
    return 0;  // not reached: the table has a code for every cause
}

bool readToEnd(File& file, QByteArray* bytes, Failure* failure) {
    qint64 expected = 0;
    if (!size(file, &expected, failure)) {
        return false;
    }
    // One byte more than the size: a file that grew since is read on to its end.
    QByteArray content;
    // For a size of 100 this asks for 101 bytes. Getting 100 or fewer means the end was reached,
    // and the loop below is skipped.
    if (!readAt(file, 0, &content, expected + 1, failure)) {
        return false;
    }
    for (qint64 chunk = 1 << 16; content.size() > expected;) {
        QByteArray more;
        if (!readAt(file, content.size(), &more, chunk, failure)) {
            return false;
        }
        content += more;
        // A chunk that comes back short marks the end. The caller's array is set only after that,
        // so a failed read leaves it as it was.
        if (more.size() < chunk) {
            break;
        }
    }
    *bytes = std::move(content);
    return true;
}

void injectFailure(Step step, int code, const QString& folderName, int after) {
    injections().push_back({step, code, folderName, after});
}

void clearInjectedFailures() {
    injections().clear();
}

namespace Detail {

bool injected(Step step, const QString& path, Failure* failure) {
    std::vector<Injection>& list = injections();
    if (list.empty()) {
        return false;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->step != step || (!it->folderName.isEmpty() && it->folderName != folderNameOf(step, path))) {
            continue;
        }
        // A waiting entry uses up the call, and later entries are not looked at. With after = 2,
        // two matching calls pass and the third fails.
        if (it->after > 0) {
            --it->after;
            return false;
        }
        *failure = {step, it->code, path};
        // Each entry strikes once. Erasing invalidates the iterator, so the loop must be left
        // right here.
        list.erase(it);
        return true;
    }
    return false;
}

}  // namespace Detail
}  // namespace FileSystem
