#pragma once

#include "sdk/types.h"

#include <cstdint>

namespace corvane::codegen {

// The CSS timing function of an easing index, or empty outside 0 to 14.
sdk::String GetEasing(std::int32_t easing);

} // namespace corvane::codegen
