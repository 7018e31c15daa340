#pragma once

#include "iconfont/iconfontlibrary.h"
#include "sdk/types.h"

#include <cstdint>

namespace corvane::iconfont {

// An inline "svg" element of class className for the icon of iconFontName, traced from the glyph
// outline in the font's file at the pixel size of fontSize points; the path stays empty when the
// font file or the glyph is missing.
sdk::String GetIconSVG(const IconFontLibrary& library, const sdk::String& iconFontName, std::int32_t fontSize,
                       const sdk::String& icon, const sdk::String& className);

} // namespace corvane::iconfont
