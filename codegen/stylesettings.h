#pragma once

#include "sdk/persistedvalues.h"

namespace corvane::codegen {

// The settings the markup and the style sheet are made from: the stored values as the menu's settings
// record holds them, without the items (which come as item inputs of their own), and the options kept in
// the breakpoint data with their fallbacks in place (sdk/persistedvalues.h lists both). Index fields
// outside their ranges are written as the blocks that read them say; the caller puts in the default for
// an empty widthBasis, which is read as strtod reads it; zIndex's leading integer is the stacking order,
// and an empty one writes none. With every option off, every output is as it has always been.
struct StyleSettings : sdk::persisted::Settings, sdk::persisted::Options
{
};

} // namespace corvane::codegen
