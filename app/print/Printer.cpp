#include "app/print/Printer.h"

#include "app/AppTexts.h"
#include "app/print/CupsJob.h"
#include "data/SafeWriter.h"

#include <QBuffer>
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

// The pages of the document on the device. The painter is this function's own:
// begun on the device the caller holds and ended before it returns, so it never
// outlives the device whatever kind it is. Empty when they were made, otherwise
// why not: a page could not be started or the pages could not be made.
QString paint(QPagedPaintDevice& device, const Document& document) {
    QPainter painter;
    // An empty document is still one (blank) page.
    if (!painter.begin(&device)) {
        return AppTexts::cannotStartPrinting();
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
                return AppTexts::cannotStartPage();
            }
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += height;
    }
    if (!painter.end()) {
        return AppTexts::cannotMakePrintData();
    }
    return QString();
}

}  // namespace

Result printOnDefaultPrinter(const Document& document) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        return {Outcome::NoPrinter, AppTexts::noDefaultPrinter()};
    }
    const QTemporaryDir spool;
    QPrinter printer(target, QPrinter::HighResolution);
    if (!printer.isValid()) {
        return {Outcome::NoPrinter, AppTexts::printerUnusable(target.printerName())};
    }
    // The printer's own page layout is kept; only the hand-over is taken over where
    // the answer of CUPS can be had (CupsJob). Not ".pdf": that name would switch
    // Qt to its generic PDF output and lose the printer's page size and margins.
    const bool throughCups = CupsJob::available() && spool.isValid();
    const QString spoolFile = throughCups ? spool.filePath(QStringLiteral("checklist.job")) : QString();
    if (throughCups) {
        printer.setOutputFileName(spoolFile);
    }
    if (QString failed = paint(printer, document); !failed.isEmpty()) {
        return {Outcome::Failed, std::move(failed)};
    }
    if (throughCups) {
        QString refused = CupsJob::submit(target.printerName(), spoolFile);
        return {refused.isEmpty() ? Outcome::Printed : Outcome::Failed, std::move(refused)};
    }
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        return {Outcome::Failed, AppTexts::printerReportedError()};
    }
    return {};
}

Result printToPdf(const Document& document, const QString& path, const Module1::SafeWriter& writer) {
    // The pages are made in memory and written in one checked go: QPdfWriter ignores
    // failed writes, so writing it straight to the file could leave a cut-off PDF
    // that looks saved.
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&memory);
    // There is no printer to take a page from: A4 with a margin a printer could print.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    if (QString failed = paint(pdf, document); !failed.isEmpty()) {
        return {Outcome::Failed, std::move(failed)};
    }
    Module1::WriteResult written = writer.write(path, memory.data());
    return {written.written() ? Outcome::Printed : Outcome::Failed, std::move(written.message)};
}

}  // namespace Printer
