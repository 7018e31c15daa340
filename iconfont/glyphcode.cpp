/*
 * Reads a glyph code either literally or as hexadecimal: "f015" gives U+F015, while the single
 * character "5" stays "5".
 */
#include "iconfont/glyphcode.h"

#include "text/numbers.h"

#include <cstdint>

namespace corvane::iconfont {

std::u16string GlyphFromCode(std::u16string_view code)
{
    if (code.size() == 1) {
        return std::u16string(code);
    }
    const auto number = static_cast<std::uint32_t>(text::LeadingInteger(code, 16));
    return std::u16string(1, static_cast<char16_t>(number & 0xffff));
}

} // namespace corvane::iconfont
