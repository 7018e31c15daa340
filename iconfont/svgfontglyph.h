#pragma once

#include "iconfont/iconfontlibrary.h"
#include "sdk/types.h"

#include <cstdint>

// Glyph paths read from the SVG fonts that come with Font Awesome and Material Icons. Nothing in this
// system draws from them; they are kept for code that wants a glyph in the font's own units.
namespace corvane::iconfont {

// The "d" of the named Font Awesome glyph in fontawesome-webfont.svg of the Font Awesome folder, or
// empty; the font's em size and default advance go to the out-parameters as far as the file has them.
sdk::String GetFontAwesomeSVG(const IconFontLibrary& library, const sdk::String& name,
                              std::int32_t& unitsPerEm, std::int32_t& advanceWidth);
// The same for a Material Icons name in the library's "Material Icons/MaterialIcons-Regular.svg".
sdk::String GetMaterialIconSVG(const IconFontLibrary& library, const sdk::String& name,
                               std::int32_t& unitsPerEm, std::int32_t& advanceWidth);

} // namespace corvane::iconfont
