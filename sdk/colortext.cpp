/*
 * Turns seven characters of text into a colour, or nothing as soon as one check fails.
 */
#include "sdk/colortext.h"

#include "sdk/asciitext.h"

namespace corvane::sdk {

std::optional<Color> ParseHexColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    Color color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigitValue(text[1 + 2 * channel]);
        const int low = HexDigitValue(text[2 + 2 * channel]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The first pair of digits lands in the low byte: "#FF8000" gives 0x0080FF.
        color |= Color(high * 16 + low) << (8 * channel);
    }
    return color;
}

} // namespace corvane::sdk
