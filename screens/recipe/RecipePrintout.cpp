#include "screens/recipe/RecipePrintout.h"

#include "app/desktop/Fonts.h"
#include "data/blend/Blend.h"

using namespace Module1;

namespace RecipePrintout {
namespace {

// A measuring figure right-aligned in a column of the given width, as the
// checklist's fixed texts show them.
QString figure(int value, int width) {
    return QStringLiteral("%1").arg(value, width);
}

}  // namespace

QStringList lines(const QString& recipeName, const Blend& blend) {
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        out << QString();
    }
    out << QStringLiteral("                   Recipe    ") + recipeName;
    out << QString() << QString();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        out << QStringLiteral("      Base:") + QString::number(slot) + blend.ChoiceCode(slot);
        out << figure(slotFigure(slot), 12);
        for (int element = 1; element <= kElementCount; ++element) {
            // The figure, then a box to tick once the element is weighed.
            out << figure(elementFigure(element), 19) + QStringLiteral(" □ ") +
                       blend.ChoiceSeibun(slot, element);
        }
        if (slot < kSlotCount) {
            out << QString() << QString();
        }
    }
    return out;
}

Printer::Document document(const QString& recipeName, const Blend& blend) {
    return {QString::fromUtf8(Desktop::kPrintFontFamily), kFontSize, lines(recipeName, blend)};
}

}  // namespace RecipePrintout
