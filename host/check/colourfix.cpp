/*
 * Searches for a replacement shade by changing lightness alone. The colour is split into hue,
 * saturation and lightness, then candidates are rebuilt at growing distance from its own lightness
 * and handed to the caller's test until one passes. Colours hold red in the low byte, then green,
 * then blue, and both conversions must agree on that order.
 */
#include "host/check/colourfix.h"

#include <algorithm>
#include <cmath>

namespace corvane::host {

namespace {

struct Hsl
{
    double hue = 0; // 0 to 6, in sixths of the circle
    double saturation = 0;
    double lightness = 0;
};

double Channel(sdk::Color colour, int shift)
{
    return double((colour >> shift) & 0xFF) / 255;
}

Hsl ToHsl(sdk::Color colour)
{
    const double r = Channel(colour, 0);
    const double g = Channel(colour, 8);
    const double b = Channel(colour, 16);
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    const double range = high - low;
    // Greys, black and white have no range to divide by; their zero saturation keeps each shade
    // built from them grey.
    if (range == 0) {
        return hsl;
    }
    hsl.saturation = range / (1 - std::abs(2 * hsl.lightness - 1));
    if (high == r) {
        // Adding 6 before the remainder keeps the hue from going negative when blue exceeds green:
        // red 1, green 0, blue 0.5 gives -0.5, stored as 5.5.
        hsl.hue = std::fmod((g - b) / range + 6, 6);
    } else if (high == g) {
        hsl.hue = (b - r) / range + 2;
    } else {
        hsl.hue = (r - g) / range + 4;
    }
    return hsl;
}

sdk::Color FromHsl(const Hsl& hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (int(hsl.hue) % 6) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const double m = hsl.lightness - chroma / 2;
    const auto byte = [&](double channel) {
        return sdk::Color(std::clamp(std::lround((channel + m) * 255), 0L, 255L));
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

} // namespace

std::optional<sdk::Color> NearestColourThat(sdk::Color colour, const std::function<bool(sdk::Color)>& passes)
{
    const Hsl start = ToHsl(colour & 0xFFFFFF);
    // Steps of half a byte of lightness reach every grey and every shade a byte of each channel allows.
    constexpr int kSteps = 510;
    // Lightness is the highest plus the lowest channel byte over 510, so the start is a whole
    // step: bytes 200 and 100 give step 300.
    const int from = int(std::lround(start.lightness * kSteps));
    for (int distance = 0; distance <= kSteps; ++distance) {
        // The darker shade is tried first, so it wins when both at this distance pass.
        for (const int step : {from - distance, from + distance}) {
            if (step < 0 || step > kSteps || (distance == 0 && step != from)) {
                continue;
            }
            Hsl shade = start;
            shade.lightness = double(step) / kSteps;
            if (const sdk::Color candidate = FromHsl(shade); passes(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

} // namespace corvane::host
