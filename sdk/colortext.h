#pragma once

#include "sdk/types.h"

#include <optional>
#include <string>
#include <string_view>

// Colours 0x00BBGGRR as text: written as the style sheets write them, and read back by the host from a
// description or a style sheet.
namespace corvane::sdk {

// "#RRGGBB" with upper-case digits; the top byte is ignored.
template <class Char = char> std::basic_string<Char> ColorToHex(Color color)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::basic_string<Char> text(7, Char('#'));
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned value = (color >> (8 * channel)) & 0xFF;
        text[1 + 2 * channel] = Char(kDigits[value >> 4]);
        text[2 + 2 * channel] = Char(kDigits[value & 0xF]);
    }
    return text;
}

// The colour "#RRGGBB" names, its digits in either case; nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

} // namespace corvane::sdk
