#pragma once

#include "iconfont/glyphoutline.h"

#include <cstdint>
#include <filesystem>

// Glyph outlines read with FreeType from a font file that is opened for the one call and never installed.
namespace corvane::iconfont {

// The outline of the character glyph in the first face of fontFile at em size emSize pixels, unhinted,
// y pointing down, placed as a one-line layout centred in a 1000 x 1000 rectangle places it: the
// advance centred horizontally, the line box (ascent plus descent) centred vertically. Quadratic
// segments come out as the equal cubic ones, coordinates rounded to integers. Empty when the file
// cannot be loaded, has no outlines, or holds no glyph for the character.
GlyphOutline LoadGlyphOutline(const std::filesystem::path& fontFile, char16_t character, std::int32_t emSize);

} // namespace corvane::iconfont
