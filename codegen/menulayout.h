#pragma once

#include "codegen/stylesettings.h"
#include "model/menuitem.h"

#include <cstdint>

// The geometry the markup and every block of the style sheet agree on: which corner the menu sits in,
// the child number of each item inside the nav element, and the width basis.
namespace corvane::codegen {

// Corners 1 and 3; any other position is laid out as a left corner.
inline bool IsRightCorner(std::int32_t position)
{
    return position == 1 || position == 3;
}

// Corners 2 and 3; any other position is laid out as a top corner, toggle label last.
inline bool IsBottomCorner(std::int32_t position)
{
    return position == 2 || position == 3;
}

// The 1-based child number of the item with 0-based index inside the nav element: the checkbox comes
// first, and in the bottom corners the toggle label before the items.
inline std::int64_t ChildNumber(std::int32_t position, std::size_t index)
{
    return static_cast<std::int64_t>(index) + (IsBottomCorner(position) ? 3 : 2);
}

// The selector part that matches while the menu is closed, and the one that matches while it is open.
// Checked means closed, as it always has; the accessible menu turns that round, so that a screen reader
// hears "checked" only for an open menu.
inline const char* ClosedState(const StyleSettings& style)
{
    return style.accessible ? "input[type=checkbox]:not(:checked)" : "input[type=checkbox]:checked";
}

inline const char* OpenState(const StyleSettings& style)
{
    return style.accessible ? "input[type=checkbox]:checked" : "input[type=checkbox]:not(:checked)";
}

// What the item, toggle and state rules share.
struct MenuGeometry
{
    bool right = false;
    bool bottom = false;
    std::int64_t itemCount = 0;
    // Item width basis w0 in em, single precision.
    float widthBasis = 0;
    // Half the slide duration, remainder dropped.
    std::int64_t halfDuration = 0;
};

// The geometry of the settings and the number of top-level items.
MenuGeometry MakeGeometry(const StyleSettings& style, std::size_t itemCount);

// The toggle's side in em of its own font size: the width basis and one 2.4em step, single precision.
inline float ToggleSize(const MenuGeometry& geometry)
{
    return geometry.widthBasis + 2.4f;
}

} // namespace corvane::codegen
