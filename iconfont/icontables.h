#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The icon fonts known without reading any file. Lookups compare whole names case-sensitively and
// take the first matching row; the row order is the order every icon listing shows.
namespace corvane::iconfont {

// One icon of a built-in font.
struct IconTableRow
{
    std::u16string_view name;
    std::uint32_t codePoint;
};

// An icon font's name in the icon font library and the family name its font file declares.
struct IconFontFamily
{
    std::u16string_view libraryName;
    std::u16string_view familyName;
};

// Font Awesome 4 class names without "fa-"; all code points lie in U+F000 to U+F2B4.
extern const std::array<IconTableRow, 636> FontAwesomeIcons;
// Material Icons 3.0 names with spaces between words; all code points lie in U+E000 to U+EB4C.
extern const std::array<IconTableRow, 932> MaterialIcons;
// Glyphicons Halflings code points in style-sheet order, repeated values included.
extern const std::array<std::uint16_t, 260> GlyphiconsCodePoints;
extern const std::array<IconFontFamily, 21> IconFontFamilies;

// The one-code-unit glyph of a Font Awesome name, or the empty text.
std::u16string FontAwesomeGlyph(std::u16string_view name);
// The code point of a Material Icons name; U+E88A ("home") for an unknown name.
std::uint16_t MaterialIconCodePoint(std::u16string_view name);
// The one-code-unit glyph of MaterialIconCodePoint; never empty.
std::u16string MaterialIconGlyph(std::u16string_view name);

} // namespace corvane::iconfont
