#pragma once

#include <QString>
#include <QStringList>

namespace Printer {
class Document;
}

// The weighing checklist "Print" sends: a title with the recipe name, then one
// block per blend slot with its code, its measuring figure and its five elements,
// each behind its element figure and an empty box to tick.
namespace RecipePrintout {

inline constexpr double kFontSize = 12;

// The checklist of the current blend under the recipe name, one entry a printed
// line. All six blocks are always there, empty slots with their fixed texts only.
QStringList lines(const QString& recipeName);

// Sets the checklist's font, then prints the lines, one call a line. The caller
// ends the document.
void print(Printer::Document& document, const QStringList& lines);

}  // namespace RecipePrintout
