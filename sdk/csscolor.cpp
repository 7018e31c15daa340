/*
 * Reads a CSS colour by its form: text beginning with "#" goes to ParseHexColor, text wrapped in
 * "rgb(" and ")" to ParseRgb, and the rest is looked up in the name table. The input is trimmed
 * first and, past the "#" forms, lower-cased, so ParseRgb and the lookup see no upper-case ASCII
 * letters. ParseRgb cuts its text into three parts and has Channel judge each one. A failure in a
 * helper comes back as an empty optional and is returned as it is, with no other form tried
 * afterwards.
 */
#include "sdk/csscolor.h"

#include "sdk/asciitext.h"
#include "sdk/colortext.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace corvane::sdk {

// The binary search in ParseCssColor relies on these names being lower case and in ascending byte
// order, so a new entry goes in its sorted place and the array size changes with it, here and in
// the header. Red sits in the low byte: "navy", #000080 in CSS, is 0x800000.
const CssColorName kCssColorNames[148] = {
    {"aliceblue", 0xFFF8F0},
    {"antiquewhite", 0xD7EBFA},
    {"aqua", 0xFFFF00},
    {"aquamarine", 0xD4FF7F},
    {"azure", 0xFFFFF0},
    {"beige", 0xDCF5F5},
    {"bisque", 0xC4E4FF},
    {"black", 0x000000},
    {"blanchedalmond", 0xCDEBFF},
    {"blue", 0xFF0000},
    {"blueviolet", 0xE22B8A},
    {"brown", 0x2A2AA5},
    {"burlywood", 0x87B8DE},
    {"cadetblue", 0xA09E5F},
    {"chartreuse", 0x00FF7F},
    {"chocolate", 0x1E69D2},
    {"coral", 0x507FFF},
    {"cornflowerblue", 0xED9564},
    {"cornsilk", 0xDCF8FF},
    {"crimson", 0x3C14DC},
    {"cyan", 0xFFFF00},
    {"darkblue", 0x8B0000},
    {"darkcyan", 0x8B8B00},
    {"darkgoldenrod", 0x0B86B8},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0x6BB7BD},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x2F6B55},
    {"darkorange", 0x008CFF},
    {"darkorchid", 0xCC3299},
    {"darkred", 0x00008B},
    {"darksalmon", 0x7A96E9},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x8B3D48},
    {"darkslategray", 0x4F4F2F},
    {"darkslategrey", 0x4F4F2F},
    {"darkturquoise", 0xD1CE00},
    {"darkviolet", 0xD30094},
    {"deeppink", 0x9314FF},
    {"deepskyblue", 0xFFBF00},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0xFF901E},
    {"firebrick", 0x2222B2},
    {"floralwhite", 0xF0FAFF},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xFFF8F8},
    {"gold", 0x00D7FF},
    {"goldenrod", 0x20A5DA},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0x2FFFAD},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xB469FF},
    {"indianred", 0x5C5CCD},
    {"indigo", 0x82004B},
    {"ivory", 0xF0FFFF},
    {"khaki", 0x8CE6F0},
    {"lavender", 0xFAE6E6},
    {"lavenderblush", 0xF5F0FF},
    {"lawngreen", 0x00FC7C},
    {"lemonchiffon", 0xCDFAFF},
    {"lightblue", 0xE6D8AD},
    {"lightcoral", 0x8080F0},
    {"lightcyan", 0xFFFFE0},
    {"lightgoldenrodyellow", 0xD2FAFA},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xC1B6FF},
    {"lightsalmon", 0x7AA0FF},
    {"lightseagreen", 0xAAB220},
    {"lightskyblue", 0xFACE87},
    {"lightslategray", 0x998877},
    {"lightslategrey", 0x998877},
    {"lightsteelblue", 0xDEC4B0},
    {"lightyellow", 0xE0FFFF},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xE6F0FA},
    {"magenta", 0xFF00FF},
    {"maroon", 0x000080},
    {"mediumaquamarine", 0xAACD66},
    {"mediumblue", 0xCD0000},
    {"mediumorchid", 0xD355BA},
    {"mediumpurple", 0xDB7093},
    {"mediumseagreen", 0x71B33C},
    {"mediumslateblue", 0xEE687B},
    {"mediumspringgreen", 0x9AFA00},
    {"mediumturquoise", 0xCCD148},
    {"mediumvioletred", 0x8515C7},
    {"midnightblue", 0x701919},
    {"mintcream", 0xFAFFF5},
    {"mistyrose", 0xE1E4FF},
    {"moccasin", 0xB5E4FF},
    {"navajowhite", 0xADDEFF},
    {"navy", 0x800000},
    {"oldlace", 0xE6F5FD},
    {"olive", 0x008080},
    {"olivedrab", 0x238E6B},
    {"orange", 0x00A5FF},
    {"orangered", 0x0045FF},
    {"orchid", 0xD670DA},
    {"palegoldenrod", 0xAAE8EE},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xEEEEAF},
    {"palevioletred", 0x9370DB},
    {"papayawhip", 0xD5EFFF},
    {"peachpuff", 0xB9DAFF},
    {"peru", 0x3F85CD},
    {"pink", 0xCBC0FF},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xE6E0B0},
    {"purple", 0x800080},
    {"rebeccapurple", 0x993366},
    {"red", 0x0000FF},
    {"rosybrown", 0x8F8FBC},
    {"royalblue", 0xE16941},
    {"saddlebrown", 0x13458B},
    {"salmon", 0x7280FA},
    {"sandybrown", 0x60A4F4},
    {"seagreen", 0x578B2E},
    {"seashell", 0xEEF5FF},
    {"sienna", 0x2D52A0},
    {"silver", 0xC0C0C0},
    {"skyblue", 0xEBCE87},
    {"slateblue", 0xCD5A6A},
    {"slategray", 0x908070},
    {"slategrey", 0x908070},
    {"snow", 0xFAFAFF},
    {"springgreen", 0x7FFF00},
    {"steelblue", 0xB48246},
    {"tan", 0x8CB4D2},
    {"teal", 0x808000},
    {"thistle", 0xD8BFD8},
    {"tomato", 0x4763FF},
    {"turquoise", 0xD0E040},
    {"violet", 0xEE82EE},
    {"wheat", 0xB3DEF5},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0x00FFFF},
    {"yellowgreen", 0x32CD9A},
};

namespace {

// The vertical tab is left out, which is where this differs from IsWhiteSpace: CSS does not count
// it as white space.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One part of rgb(): an integer from 0 to 255, or a percentage from 0% to 100%.
std::optional<unsigned> Channel(std::string_view part)
{
    const bool percent = !part.empty() && part.back() == '%';
    if (percent) {
        part.remove_suffix(1);
    }
    unsigned value = 0;
    // from_chars skips no white space and accepts no sign for an unsigned value, so "+5" and "-1"
    // fail at once. "12.5" parses as 12 but leaves stop at the dot, and a number too large for
    // unsigned sets error.
    const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || stop != part.data() + part.size()) {
        return std::nullopt;
    }
    // The range is tested before the product is computed, so value * 255 cannot overflow.
    if (percent) {
        // Rounded half up, as browsers do: 50% is 128.
        return value <= 100 ? std::optional<unsigned>((value * 255 + 50) / 100) : std::nullopt;
    }
    return value <= 255 ? std::optional<unsigned>(value) : std::nullopt;
}

std::optional<Color> ParseRgb(std::string_view inner)
{
    // Commas between all three parts or none, as CSS has it.
    const bool commas = inner.find(',') != std::string_view::npos;
    Color color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        inner = Trimmed(inner);
        // A missing separator shows differently in the two modes: find gives npos, while find_if
        // gives the end of inner and so its size. That is why both values are tested below.
        std::size_t end =
            commas ? inner.find(',') : std::find_if(inner.begin(), inner.end(), IsSpace) - inner.begin();
        // The last part must have no separator after it, so a fourth part or a trailing comma
        // fails here. The first two must have one, so "1, 2" fails at its second part.
        if (channel == 2) {
            if (end != std::string_view::npos && end != inner.size()) {
                return std::nullopt;
            }
            end = inner.size();
        } else if (end == std::string_view::npos || end == inner.size()) {
            return std::nullopt;
        }
        const std::optional<unsigned> value = Channel(Trimmed(inner.substr(0, end)));
        if (!value) {
            return std::nullopt;
        }
        color |= Color(*value) << (8 * channel);
        // Steps over the comma as well, or the next search would find it again at once; a space
        // may stay, since the next round trims it. The last part ends at inner's size, and min
        // keeps the extra 1 from running past it.
        inner.remove_prefix(std::min(inner.size(), end + (commas ? 1 : 0)));
    }
    return color;
}

} // namespace

std::optional<Color> ParseCssColor(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() == 4 && text[0] == '#') {
        // Each digit stands for itself twice: #F80 is #FF8800.
        const std::string doubled{'#', text[1], text[1], text[2], text[2], text[3], text[3]};
        return ParseHexColor(doubled);
    }
    if (!text.empty() && text[0] == '#') {
        return ParseHexColor(text);
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
    // "rgb(1,2,3)" has 10 characters, and the 5 from index 4 on are the "1,2,3" between the
    // brackets.
    if (lower.size() > 5 && lower.compare(0, 4, "rgb(") == 0 && lower.back() == ')') {
        return ParseRgb(std::string_view(lower).substr(4, lower.size() - 5));
    }
    // lower_bound stops at the first name not less than lower, which need not be equal: "navyblue"
    // stops at "oldlace". The comparison below settles it.
    const auto named = std::lower_bound(
        std::begin(kCssColorNames), std::end(kCssColorNames), lower,
        [](const CssColorName& entry, const std::string& name) { return entry.name < name; });
    if (named != std::end(kCssColorNames) && named->name == lower) {
        return named->color;
    }
    return std::nullopt;
}

} // namespace corvane::sdk
