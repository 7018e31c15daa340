#pragma once

#include "codegen/stylesettings.h"
#include "iconfont/iconfontlibrary.h"

#include <cstdint>

namespace corvane::codegen {

// The icon rules for the distinct icon names icons at the pixel size of points: inline SVG rules, the
// size rule for Font Awesome, or the font rule and one content rule per icon from the font's icon map.
// Empty when icons is.
sdk::String GetIconCSS(const StyleSettings& style, const iconfont::IconFontLibrary& library,
                       const sdk::StringList& icons, std::int32_t points);

} // namespace corvane::codegen
