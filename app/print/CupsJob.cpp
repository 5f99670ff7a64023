#include "app/print/CupsJob.h"

#include "app/AppTexts.h"

#include <QFile>
#include <QLibrary>

namespace CupsJob {
namespace {

// The entry points, declared as the library exports them (an options array is
// never passed, so its element type does not matter here; the status is an
// enumeration of the IPP status codes).
using PrintFile = int (*)(const char* name, const char* filename, const char* title, int numOptions,
                          void* options);
using LastErrorString = const char* (*)();
using LastError = int (*)();

struct Library {
    PrintFile printFile = nullptr;
    LastErrorString lastErrorString = nullptr;
    LastError lastError = nullptr;

    Library() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) {
            printFile = reinterpret_cast<PrintFile>(library.resolve("cupsPrintFile"));
            lastErrorString = reinterpret_cast<LastErrorString>(library.resolve("cupsLastErrorString"));
            lastError = reinterpret_cast<LastError>(library.resolve("cupsLastError"));
        }
#endif
    }
};

const Library& cups() {
    static const Library library;
    return library;
}

// The IPP status codes a refused job comes back with.
QString plainWords(int status) {
    switch (status) {
        case 0x0401:  // client-error-forbidden
        case 0x0402:  // client-error-not-authenticated
        case 0x0403:  // client-error-not-authorized
            return AppTexts::noPermissionToPrint();
        case 0x0406:  // client-error-not-found
        case 0x0407:  // client-error-gone
            return AppTexts::printerNotFound();
        case 0x0502:  // server-error-service-unavailable
            return AppTexts::printServiceDown();
        case 0x0504:  // server-error-device-error
            return AppTexts::printerBroken();
        case 0x0506:  // server-error-not-accepting-jobs
            return AppTexts::printerNotAccepting();
        case 0x0507:  // server-error-busy
            return AppTexts::printerBusy();
        default:
            return AppTexts::jobRefused();
    }
}

}  // namespace

bool available() {
    const Library& library = cups();
    return library.printFile && library.lastErrorString && library.lastError;
}

QString submit(const QString& printerName, const QString& file) {
    const Library& library = cups();
    // A name "queue/instance" names an instance's options; jobs go to the queue.
    const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray path = QFile::encodeName(file);
    if (library.printFile(queue.constData(), path.constData(), "", 0, nullptr) > 0) {
        return QString();
    }
    return AppTexts::withDetail(plainWords(library.lastError()),
                                QString::fromLocal8Bit(library.lastErrorString()));
}

}  // namespace CupsJob
