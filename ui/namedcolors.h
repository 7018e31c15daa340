#pragma once

#include "sdk/types.h"

#include <array>
#include <cstddef>

namespace corvane::ui {

// One colour of the pop-up grid: its value (0x00BBGGRR) and the name shown as its tooltip.
struct NamedColor
{
    sdk::Color value;
    const char* name;
};

inline constexpr std::size_t kNamedColorCount = 140;

// The 140 colours in grid order. Every value is distinct, so a colour marks at most one cell; that is
// why Fuchsia, Aqua and Dark Slate Gray sit one step away from their usual web values.
extern const std::array<NamedColor, kNamedColorCount> NamedColors;

} // namespace corvane::ui
