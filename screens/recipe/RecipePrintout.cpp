#include "RecipePrintout.h"

#include "Blend.h"
#include "Printer.h"
#include "Ui.h"

#include <array>

using namespace Module1;

namespace RecipePrintout {
namespace {

// The measuring figures of the recipe screen, right-aligned as the checklist shows them.
constexpr std::array<const char16_t*, kSlotCount> kSlotFigures = {
    u"          72", u"          60", u"          51", u"          45", u"          39", u"          33"};
constexpr std::array<const char16_t*, kElementCount> kElementPrefixes = {
    u"                 47 □ ", u"                 18 □ ", u"                  7 □ ", u"                  3 □ ",
    u"                  1 □ "};

}  // namespace

QStringList lines(const QString& recipeName) {
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        out << QString();
    }
    out << QStringLiteral("                   Recipe    ") + recipeName;
    out << QString() << QString();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        out << QStringLiteral("      Base:") + QString::number(slot) + ChoiceCode[slot];
        out << QString::fromUtf16(kSlotFigures[slot - 1]);
        for (int element = 1; element <= kElementCount; ++element) {
            out << QString::fromUtf16(kElementPrefixes[element - 1]) + ChoiceSeibun[slot][element];
        }
        if (slot < kSlotCount) {
            out << QString() << QString();
        }
    }
    return out;
}

void print(Printer::Document& document, const QStringList& lines) {
    document.setFontName(QString::fromUtf8(Ui::kPrintFontFamily));
    document.setFontSize(kFontSize);
    for (const QString& line : lines) {
        document.printLine(line);
    }
}

}  // namespace RecipePrintout
