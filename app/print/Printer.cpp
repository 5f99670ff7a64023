#include "app/print/Printer.h"

#include "app/AppTexts.h"
#include "app/print/CupsJob.h"
#include "data/Messages.h"
#include "data/storage/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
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

DefaultPrinter& standIn() {
    static DefaultPrinter current;
    return current;
}

// The pages of the document on the device. The painter is this function's own:
// begun on the device the caller holds and ended before it returns, so it never
// outlives the device whatever kind it is. False, with the reason, when a page
// could not be started or the pages could not be made.
bool paint(QPagedPaintDevice& device, const Document& document, QString* reason) {
    QPainter painter;
    // An empty document is still one (blank) page.
    if (!painter.begin(&device)) {
        *reason = AppTexts::cannotStartPrinting();
        return false;
    }
    QFont font(document.fontName);
    font.setPointSizeF(document.fontSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal height = metrics.lineSpacing();
    qreal top = 0;  // of the next line in device pixels, from the printable area's top
    for (const QString& line : document.lines) {
        // A line taller than a whole page still goes on a page of its own.
        if (top > 0 && top + height > device.height()) {
            if (!device.newPage()) {
                painter.end();
                *reason = AppTexts::cannotStartPage();
                return false;
            }
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += height;
    }
    if (!painter.end()) {
        *reason = AppTexts::cannotMakePrintData();
        return false;
    }
    return true;
}

}  // namespace

Outcome printOnDefaultPrinter(const Document& document, QString* reason) {
    if (standIn()) {
        return standIn()(document, reason);
    }
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        *reason = AppTexts::noDefaultPrinter();
        return Outcome::NoPrinter;
    }
    const QTemporaryDir spool;
    QPrinter printer(target, QPrinter::HighResolution);
    if (!printer.isValid()) {
        *reason = AppTexts::printerUnusable(target.printerName());
        return Outcome::NoPrinter;
    }
    // The printer's own page layout is kept; only the hand-over is taken over where
    // the answer of CUPS can be had (CupsJob). Not ".pdf": that name would switch
    // Qt to its generic PDF output and lose the printer's page size and margins.
    const bool throughCups = CupsJob::available() && spool.isValid();
    const QString spoolFile = throughCups ? spool.filePath(QStringLiteral("checklist.job")) : QString();
    if (throughCups) {
        printer.setOutputFileName(spoolFile);
    }
    if (!paint(printer, document, reason)) {
        return Outcome::Failed;
    }
    if (throughCups) {
        return CupsJob::submit(target.printerName(), spoolFile, reason) ? Outcome::Printed : Outcome::Failed;
    }
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        *reason = AppTexts::printerReportedError();
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

bool printToPdf(const Document& document, const QString& path, QString* reason) {
    // The pages are made in memory and written in one checked go: QPdfWriter ignores
    // failed writes, so writing it straight to the file could leave a cut-off PDF
    // that looks saved.
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&memory);
    // There is no printer to take a page from: A4 with a margin a printer could print.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    if (!paint(pdf, document, reason)) {
        return false;
    }
    Storage::SafeFile::WriteError error;
    if (!Storage::SafeFile::replace(path, memory.data(), &error)) {
        *reason = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), Messages::writeCause(error));
        return false;
    }
    return true;
}

DefaultPrinter setDefaultPrinter(DefaultPrinter printer) {
    return std::exchange(standIn(), std::move(printer));
}

}  // namespace Printer
