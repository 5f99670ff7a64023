#include "Printer.h"

#include "AppTexts.h"
#include "storage/Messages.h"
#include "storage/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLibrary>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <utility>

namespace Printer {
namespace {

DefaultPrinterFactory& factoryOverride() {
    static DefaultPrinterFactory current;
    return current;
}

// Qt hands a finished document to CUPS but drops the answer, so a queue that
// refuses jobs would look like a printed checklist. Where CUPS is the print
// service, the document is rendered for the printer into a file and submitted
// here, with the scheduler's answer kept. The library is the one Qt's own CUPS
// support already loads; it is looked up at run time so the build needs no
// CUPS headers and other platforms keep Qt's own submission.
class Cups {
  public:
    static const Cups& instance() {
        static const Cups cups;
        return cups;
    }

    bool available() const { return printFile_ && lastErrorString_ && lastError_; }

    // True when the scheduler took the job; otherwise false with its reason in
    // plain words, the scheduler's own on a detail line.
    bool submit(const QString& printerName, const QString& file, QString* reason) const {
        // A name "queue/instance" names an instance's options; jobs go to the queue.
        const QByteArray queue = printerName.section(u'/', 0, 0).toLocal8Bit();
        const QByteArray path = QFile::encodeName(file);
        if (printFile_(queue.constData(), path.constData(), "", 0, nullptr) > 0) {
            return true;
        }
        *reason = AppTexts::withDetail(plainWords(lastError_()), QString::fromLocal8Bit(lastErrorString_()));
        return false;
    }

  private:
    // The entry points, declared as the library exports them (an options array is
    // never passed, so its element type does not matter here; the status is an
    // enumeration of the IPP status codes).
    using PrintFile = int (*)(const char* name, const char* filename, const char* title, int numOptions,
                              void* options);
    using LastErrorString = const char* (*)();
    using LastError = int (*)();

    // The IPP status codes a refused job comes back with.
    static QString plainWords(int status) {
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

    Cups() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) {
            printFile_ = reinterpret_cast<PrintFile>(library.resolve("cupsPrintFile"));
            lastErrorString_ = reinterpret_cast<LastErrorString>(library.resolve("cupsLastErrorString"));
            lastError_ = reinterpret_cast<LastError>(library.resolve("cupsLastError"));
        }
#endif
    }

    PrintFile printFile_ = nullptr;
    LastErrorString lastErrorString_ = nullptr;
    LastError lastError_ = nullptr;
};

// Lines on a paged device the document owns. The device is declared before the
// painter, so it is destroyed after it: whatever kind of document is made, the
// painter never outlives the device it paints on. The painter starts with the
// first line, so a document that fails to start says so when it ends.
class PagedDocument : public Document {
  public:
    void setFontName(const QString& name) override { font_.setFamily(name); }
    void setFontSize(double points) override { font_.setPointSizeF(points); }

    void printLine(const QString& text) override {
        if (!start()) {
            return;
        }
        const QFontMetricsF metrics(font_, device_.get());
        const qreal height = metrics.lineSpacing();
        // A line taller than a whole page still goes on a page of its own.
        if (top_ > 0 && top_ + height > device_->height()) {
            if (!device_->newPage()) {
                fail(AppTexts::cannotStartPage());
                return;
            }
            top_ = 0;
        }
        painter_.setFont(font_);
        painter_.drawText(QPointF(0, top_ + metrics.ascent()), text);
        top_ += height;
    }

  protected:
    explicit PagedDocument(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {}

    QPagedPaintDevice& device() { return *device_; }

    // Closes the pages, which writes out what the device holds. False, with the
    // reason, when any step of the document failed.
    bool finishPages(QString* reason) {
        // An empty document is still one (blank) page.
        start();
        if (painter_.isActive() && !painter_.end()) {
            fail(AppTexts::cannotMakePrintData());
        }
        if (!failure_.isEmpty()) {
            *reason = failure_;
            return false;
        }
        return true;
    }

  private:
    void fail(const QString& reason) {
        if (failure_.isEmpty()) {
            failure_ = reason;
        }
        if (painter_.isActive()) {
            painter_.end();
        }
    }

    bool start() {
        if (!failure_.isEmpty()) {
            return false;
        }
        if (!started_) {
            started_ = true;
            if (!painter_.begin(device_.get())) {
                fail(AppTexts::cannotStartPrinting());
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    QFont font_;
    bool started_ = false;
    qreal top_ = 0;  // top of the next line in device pixels, from the printable area's top
    QString failure_;
};

class DefaultPrinterDocument : public PagedDocument {
  public:
    explicit DefaultPrinterDocument(const QPrinterInfo& target)
        : PagedDocument(std::make_unique<QPrinter>(target, QPrinter::HighResolution)),
          printer_(static_cast<QPrinter&>(device())),
          queue_(target.printerName()) {
        // The printer's own page layout is kept; only the hand-over is taken over
        // where the answer of CUPS can be had (see Cups).
        if (Cups::instance().available() && spool_.isValid()) {
            // Not ".pdf": that name would switch Qt to its generic PDF output and
            // lose the printer's page size and margins.
            spoolFile_ = spool_.filePath(QStringLiteral("checklist.job"));
            printer_.setOutputFileName(spoolFile_);
        }
    }

    bool valid() const { return printer_.isValid(); }

    bool endDoc(QString* reason) override {
        if (!finishPages(reason)) {
            return false;
        }
        if (!spoolFile_.isEmpty()) {
            return Cups::instance().submit(queue_, spoolFile_, reason);
        }
        if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted) {
            *reason = AppTexts::printerReportedError();
            return false;
        }
        return true;
    }

  private:
    QPrinter& printer_;  // the document's device
    QString queue_;
    QTemporaryDir spool_;
    QString spoolFile_;
};

// The memory a PDF is written into, as a base of the writer so that it is made
// before the writer and goes after it.
struct PdfMemory {
    QBuffer buffer;
};

class PdfInMemory : private PdfMemory, public QPdfWriter {
  public:
    PdfInMemory() : QPdfWriter(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        // There is no printer to take a page from: A4 with a margin a printer could print.
        setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    }
    const QByteArray& bytes() const { return buffer.data(); }
};

class PdfDocument : public PagedDocument {
  public:
    explicit PdfDocument(QString path) : PdfDocument(std::move(path), std::make_unique<PdfInMemory>()) {}

    bool endDoc(QString* reason) override {
        if (!finishPages(reason)) {
            return false;
        }
        SafeFile::WriteError error;
        if (!SafeFile::replace(path_, pdf_.bytes(), &error)) {
            *reason =
                QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path_), Messages::writeCause(error));
            return false;
        }
        return true;
    }

  private:
    // The pages are made in memory and written in one checked go: QPdfWriter
    // ignores failed writes, so writing it straight to the file could leave a
    // cut-off PDF that looks saved.
    PdfDocument(QString path, std::unique_ptr<PdfInMemory> pdf)
        : PagedDocument(std::move(pdf)), pdf_(static_cast<PdfInMemory&>(device())), path_(std::move(path)) {}

    const PdfInMemory& pdf_;  // the document's device
    QString path_;
};

}  // namespace

std::unique_ptr<Document> openDefaultPrinter(QString* reason) {
    if (factoryOverride()) {
        return factoryOverride()(reason);
    }
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        *reason = AppTexts::noDefaultPrinter();
        return nullptr;
    }
    auto document = std::make_unique<DefaultPrinterDocument>(target);
    if (!document->valid()) {
        *reason = AppTexts::printerUnusable(target.printerName());
        return nullptr;
    }
    return document;
}

std::unique_ptr<Document> openPdfFile(const QString& path) {
    return std::make_unique<PdfDocument>(path);
}

DefaultPrinterFactory setDefaultPrinterFactory(DefaultPrinterFactory factory) {
    return std::exchange(factoryOverride(), std::move(factory));
}

}  // namespace Printer
