#pragma once

#include "sdk/types.h"
#include "text/colors.h"

namespace corvane::codegen {

// The darker colour an item or the toggle takes under the pointer: every channel times 192/255,
// remainder dropped.
inline sdk::Color HoverColor(sdk::Color color)
{
    return text::BlendColors(color, 0x000000, 192);
}

} // namespace corvane::codegen
