#pragma once

#include "sdk/types.h"

#include <functional>
#include <optional>

namespace corvane::host {

// The colour of the same hue and saturation as colour, lighter or darker, whose lightness lies nearest
// to colour's and for which passes holds; nothing when no lightness from black to white passes.
std::optional<sdk::Color> NearestColourThat(sdk::Color colour, const std::function<bool(sdk::Color)>& passes);

} // namespace corvane::host
