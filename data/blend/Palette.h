#pragma once

#include <QtGlobal>

namespace Module1 {

inline constexpr int kPaletteSize = 16;

// The fixed 16-colour palette behind a colour index, as 0xRRGGBB. Indices outside
// 0 to 15 are never passed; they give black.
quint32 QBColor(int index);

}  // namespace Module1
