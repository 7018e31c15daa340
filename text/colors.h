#pragma once

#include "sdk/types.h"

#include <cstdint>
#include <string>

// Colours laid out 0x00BBGGRR, as the generated style sheets write and mix them.
namespace corvane::text {

// "#RRGGBB" in upper case from 0x00BBGGRR; the top byte is ignored.
std::u16string ColorToHex(sdk::Color color);
// Per channel second*(255-weight)/255 + first*weight/255, each division truncated.
sdk::Color BlendColors(sdk::Color first, sdk::Color second, std::int32_t weight);

} // namespace corvane::text
