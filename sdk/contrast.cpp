#include "sdk/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace corvane::sdk {

namespace {

// One sRGB channel of 0 to 255, linearised: from a table, as check weighs many thousands of colours and
// the power function was most of its time.
double LinearChannel(std::uint32_t value)
{
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double c = double(i) / 255.0;
            linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return kLinear[value & 0xFF];
}

} // namespace

double RelativeLuminance(Color color)
{
    return 0.2126 * LinearChannel(color) + 0.7152 * LinearChannel(color >> 8) +
           0.0722 * LinearChannel(color >> 16);
}

double ContrastRatio(Color first, Color second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string ContrastRatioText(double ratio)
{
    // The small allowance keeps 4.5 from reading 4.49 where the division lands just below it.
    const long hundredths = long(std::floor(ratio * 100.0 + 1e-9));
    const long fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction) +
           ":1";
}

} // namespace corvane::sdk
