#include "blend/Palette.h"

#include <array>

namespace Module1 {

quint32 QBColor(int index) {
    static constexpr std::array<quint32, kPaletteSize> kColours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return index >= 0 && index < kPaletteSize ? kColours[static_cast<std::size_t>(index)] : 0x000000;
}

}  // namespace Module1
