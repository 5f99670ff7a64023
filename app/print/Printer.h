#pragma once

#include <QString>
#include <QStringList>

namespace Module1 {
class SafeWriter;
}

// The adapter between the printout and the desktop's print service. The printout
// only names a font and its size and gives its lines; paging, fonts and devices
// are the service's business.
namespace Printer {

// What is printed: lines of plain text in one font, run down from the left edge of
// the printable area one line height apart; a line that no longer fits on the page
// starts a new one.
struct Document {
    QString fontName;      // or the nearest font the platform has for it
    double fontSize = 12;  // points
    QStringList lines;     // one item a printed line, possibly empty
};

enum class Outcome {
    Printed,    // handed to the print service as one job, which took it
    NoPrinter,  // no default printer, or no print service running: nothing was made
    Failed,     // the pages could not be made, or the service refused the job
};

// How a printing ended, and why not where it did not.
struct Result {
    Outcome outcome = Outcome::Printed;
    QString reason;

    bool operator==(const Result&) const = default;
};

// Prints the document on the desktop's default printer. Nothing is reported as
// printed that was not.
Result printOnDefaultPrinter(const Document& document);

// Writes the document to a PDF file, whole or not at all, the way the data files
// are written: Printed, or Failed with the reason.
Result printToPdf(const Document& document, const QString& path, const Module1::SafeWriter& writer);

}  // namespace Printer
