#pragma once

#include "sdk/types.h"

#include <cstdint>

namespace corvane::codegen {

// The settings the markup and the style sheet are made from, as the menu's settings record holds them.
// Index fields outside their ranges are written as the blocks that read them say.
struct StyleSettings
{
    // Corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    std::int32_t position = 0;
    sdk::Color textColor = 0;
    sdk::Color textHoverColor = 0;
    sdk::Color backgroundColor = 0;
    sdk::String fontName;
    // Points.
    std::int32_t fontSize = 0;
    // 0 normal, 1 italic, 2 bold, 3 bold italic.
    std::int32_t fontStyle = 0;
    // 0 left, 1 center, 2 right.
    std::int32_t textAlign = 0;
    // A decimal number in em, read as strtod reads it; the caller puts in the default for an empty one.
    sdk::String widthBasis;
    // Its leading integer is the stacking order; empty writes none.
    sdk::String zIndex;
    // Milliseconds.
    std::int32_t duration = 0;
    std::int32_t hoverTransition = 0;
    sdk::String iconFontName;
    // Non-zero: icons as inline SVG elements.
    std::int32_t inlineSvgIcons = 0;
    // The accessible menu: named controls, the checkbox checked only while the menu is open, closed items
    // out of the tab order, a focus ring, and rules for reduced motion, forced colours and print. Off,
    // every output is as it has always been.
    bool accessible = false;
    // The accessible name of the toggle and of the nav landmark, as plain text.
    sdk::String toggleLabel = u"Menu";
};

} // namespace corvane::codegen
