#pragma once

#include "sdk/pagevocabulary.h"

namespace corvane::codegen {

// The darker colour an item or the toggle takes under the pointer.
using sdk::page::HoverColor;

} // namespace corvane::codegen
