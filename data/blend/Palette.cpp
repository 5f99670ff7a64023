/*
 * Maps colour indices to colours and picks readable text for a background: textColourOn compares
 * contrast ratios, which rest on the luminance of each colour's linearised channels.
 */
#include "data/blend/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Module1 {

quint32 QBColor(int index) {
    static constexpr std::array<quint32, kPaletteSize> kColours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return index >= 0 && index < kPaletteSize ? kColours[static_cast<std::size_t>(index)] : 0x000000;
}

namespace {

// A channel (0 to 255) in linear light, as WCAG 2 defines it from sRGB.
double linear(quint32 channel) {
    const double value = channel / 255.0;
    // Channels 0 to 10 take the straight part: 10 / 255 is about 0.0392, 11 / 255 about 0.0431.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(quint32 colour) {
    return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
           0.0722 * linear(colour & 0xFF);
}

double contrastRatio(quint32 first, quint32 second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The lighter goes on top, so the order of the arguments does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

quint32 textColourOn(quint32 background, quint32 preferred) {
    if (contrastRatio(background, preferred) >= kReadableContrast) {
        return preferred & 0xFFFFFF;
    }
    constexpr quint32 kBlack = 0x000000;
    constexpr quint32 kWhite = 0xFFFFFF;
    // On 0x808080, luminance about 0.216, black gives about 5.3 and white about 3.9, so black is
    // chosen; a tie also goes to black.
    return contrastRatio(background, kBlack) >= contrastRatio(background, kWhite) ? kBlack : kWhite;
}

}  // namespace Module1
