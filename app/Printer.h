#pragma once

#include <QString>

#include <functional>
#include <memory>

// The adapter between the printout and the desktop's print service. The printout
// only sets a font, prints lines and ends the document; paging, fonts and devices
// are the service's business.
namespace Printer {

// One document on its way to a printer or a file. Lines run down from the left
// edge of the printable area, one line height apart; a line that no longer fits
// on the page starts a new one.
class Document {
  public:
    virtual ~Document() = default;

    // Later lines are printed in this font (or the nearest one the platform has).
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    // Prints one line, possibly empty, and moves to the start of the next line.
    virtual void printLine(const QString& text) = 0;
    // Sends the document off as one job. False, with the reason, when it did not
    // go out: the page could not be started, the service refused the job, or the
    // file could not be written. Nothing is reported as done that was not done.
    virtual bool endDoc(QString* reason) = 0;
};

// A document for the desktop's default printer, or nullptr with the reason when
// there is none (no default printer, or no print service running).
std::unique_ptr<Document> openDefaultPrinter(QString* reason);

// A document written to a PDF file, with the same lines in the same font. The
// file is written whole when the document ends, or not at all.
std::unique_ptr<Document> openPdfFile(const QString& path);

// Tests: stands in for the default printer until an empty function is installed
// again. Returns the one it replaces.
using DefaultPrinterFactory = std::function<std::unique_ptr<Document>(QString* reason)>;
DefaultPrinterFactory setDefaultPrinterFactory(DefaultPrinterFactory factory);

}  // namespace Printer
