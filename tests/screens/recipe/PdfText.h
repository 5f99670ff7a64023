#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads a PDF back with the poppler command-line tools, so a test can check what
// a printed or saved checklist really holds.
namespace PdfText {

// True when pdftotext and pdffonts can be run.
bool toolsAvailable();

// One line of text on a page: its words joined by single blanks, and the top of
// the line in points from the top of its page.
struct Line {
    int page = 0;
    double top = 0;
    QString text;
};

// The text lines of the PDF in reading order (page by page, top to bottom).
// Empty, with the reason in error, when the file cannot be read.
QList<Line> lines(const QString& pdfPath, QString* error);

// The names of the fonts the PDF uses.
QStringList fonts(const QString& pdfPath);

// Compares what a PDF holds with the lines a document printed, one entry a
// line. Blank lines leave no text behind, so they are checked through the
// positions: every text line must stand its own number of line heights below
// the first, with the same number of lines on every full page. Runs of blanks
// inside a line compare as one blank. Empty when they agree, otherwise what differs.
QString compare(const QList<Line>& actual, const QStringList& expected);

}  // namespace PdfText
