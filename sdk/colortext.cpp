#include "sdk/colortext.h"

namespace corvane::sdk {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color> ParseHexColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    Color color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(text[1 + 2 * channel]);
        const int low = HexDigit(text[2 + 2 * channel]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        color |= Color(high * 16 + low) << (8 * channel);
    }
    return color;
}

} // namespace corvane::sdk
