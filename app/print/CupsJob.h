#pragma once

#include <QString>

// Qt hands a finished document to CUPS but drops the answer, so a queue that
// refuses jobs would look like a printed checklist. Where CUPS is the print
// service, the document is rendered for the printer into a file and submitted
// here, with the scheduler's answer kept. The library is the one Qt's own CUPS
// support already loads; it is looked up at run time so the build needs no CUPS
// headers and other platforms keep Qt's own submission.
namespace CupsJob {

// Whether CUPS's library is there to submit jobs through.
bool available();

// Submits the file to the printer's queue. Empty when the scheduler took the job;
// otherwise its reason in plain words, the scheduler's own on a detail line.
QString submit(const QString& printerName, const QString& file);

}  // namespace CupsJob
