#include "text/colors.h"

#include <algorithm>

namespace corvane::text {

std::u16string ColorToHex(sdk::Color color)
{
    std::u16string text(7, u'#');
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned value = (color >> (8 * channel)) & 0xFF;
        text[1 + 2 * channel] = u"0123456789ABCDEF"[value >> 4];
        text[2 + 2 * channel] = u"0123456789ABCDEF"[value & 0xF];
    }
    return text;
}

sdk::Color BlendColors(sdk::Color first, sdk::Color second, std::int32_t weight)
{
    // The weight is a byte; outside 0 to 255 the channels would leave their byte.
    const std::uint32_t w = std::uint32_t(std::clamp<std::int32_t>(weight, 0, 255));
    sdk::Color result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = (first >> shift) & 0xFF;
        const std::uint32_t b = (second >> shift) & 0xFF;
        // Each quotient is truncated before the sum, so weight 128 of white and black is exactly 128.
        result |= (b * (255 - w) / 255 + a * w / 255) << shift;
    }
    return result;
}

} // namespace corvane::text
