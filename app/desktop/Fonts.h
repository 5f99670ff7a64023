#pragma once

#include <QFont>
#include <QString>

namespace Desktop {

inline constexpr auto kScreenFontFamily = "ＭＳ Ｐゴシック";
// The printout's name for the same font.
inline constexpr auto kPrintFontFamily = "MS　Pゴシック";

// Makes both names find a Japanese Gothic on this desktop, and the screens' Gothic
// the application's font.
void installFonts();

// The screens' font "ＭＳ Ｐゴシック" (a metric-compatible Gothic stands in for it),
// sized in pixels at 96 dpi so a layout in pixels holds on every display.
QFont gothic(double points, bool bold);
// The font made a pixel size smaller at a time (down to 6 pixels) until the text
// fits the width. The installed Gothic's Latin letters run a little wider than
// those of the font the layouts were drawn for, and a caption must not be clipped.
QFont fittingFont(QFont font, const QString& text, int width);

}  // namespace Desktop
