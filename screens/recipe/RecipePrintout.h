#pragma once

#include "app/print/Printer.h"

#include <QString>
#include <QStringList>

namespace Module1 {
class Blend;
}

// The weighing checklist "Print" sends: a title with the recipe name, then one
// block per blend slot with its code, its measuring figure and its five elements,
// each behind its element figure and an empty box to tick.
namespace RecipePrintout {

inline constexpr double kFontSize = 12;

// The checklist of the blend under the recipe name, one entry a printed line. All
// six blocks are always there, empty slots with their fixed texts only.
QStringList lines(const QString& recipeName, const Module1::Blend& blend);

// The checklist as the printer gets it: the lines in the checklist's font and size.
Printer::Document document(const QString& recipeName, const Module1::Blend& blend);

}  // namespace RecipePrintout
