#pragma once

#include <string>
#include <string_view>

namespace corvane::iconfont {

// The glyph text of an icon map's glyph code: a code of exactly one character is the glyph itself;
// any other code is read as a hexadecimal number (leading white space, a sign and "0x" accepted,
// reading stops at the first other character, no digits read as 0) whose low 16 bits make the one
// code unit of the glyph.
std::u16string GlyphFromCode(std::u16string_view code);

} // namespace corvane::iconfont
