#include "text/colors.h"

#include "sdk/colortext.h"

#include <algorithm>

namespace corvane::text {

std::u16string ColorToHex(sdk::Color color)
{
    return sdk::ColorToHex<char16_t>(color);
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
