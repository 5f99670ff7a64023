#pragma once

#include <QtGlobal>

namespace Module1 {

inline constexpr int kPaletteSize = 16;

// The fixed 16-colour palette behind a colour index, as 0xRRGGBB. Indices outside
// 0 to 15 are never passed; they give black.
quint32 QBColor(int index);

// Text on a palette colour is to be read: WCAG 2 asks a contrast of 4.5:1 for it.
inline constexpr double kReadableContrast = 4.5;

// WCAG 2's relative luminance of a colour (0xRRGGBB): 0 for black to 1 for white.
double relativeLuminance(quint32 colour);
// WCAG 2's contrast ratio of two colours: 1 (the same) to 21 (black and white).
double contrastRatio(quint32 first, quint32 second);

// The colour of text on a background, the one rule of the slot labels and the
// recipe grid: the desktop's window-text colour (`preferred`) where it reaches
// kReadableContrast against the background, so the screens keep their look
// wherever it is readable; otherwise black or white, whichever contrasts more
// (one of the two always reaches 4.5:1).
quint32 textColourOn(quint32 background, quint32 preferred);

}  // namespace Module1
