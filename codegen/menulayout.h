#pragma once

#include "codegen/stylesettings.h"
#include "model/menuitem.h"

#include <cstdint>
#include <string_view>

// The geometry the markup and every block of the style sheet agree on: which corner the menu sits in,
// how the menu toggles, the selectors of its items and its toggle in each state, and the width basis.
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

// How the menu opens and closes, and so which elements the markup holds and what the style sheet selects.
enum class ToggleMechanism
{
    // A hidden checkbox, checked while closed, whose label is the toggle; the items are links among the
    // nav element's children.
    Checkbox,
    // A button that shows a popover list, one link in each of its list items. The engine gives it its
    // expanded state, Escape and light dismiss; the accessible menu uses it.
    PopoverButton,
};

inline ToggleMechanism MechanismOf(const StyleSettings& style)
{
    return style.accessible ? ToggleMechanism::PopoverButton : ToggleMechanism::Checkbox;
}

// The 1-based child number of the item with 0-based index inside the nav element: the checkbox comes
// first, and in the bottom corners the toggle label before the items.
inline std::int64_t ChildNumber(std::int32_t position, std::size_t index)
{
    return static_cast<std::int64_t>(index) + (IsBottomCorner(position) ? 3 : 2);
}

// The popover list's id and class; the button names it in popovertarget.
inline constexpr const char* kListName = "$ID$-list";

// An item's selector as it is written: fixed text, a number, fixed text. Built for each item's rules, so
// it is kept in parts rather than made into a string.
struct ItemSelectorText
{
    std::string_view before;
    std::int64_t number = 0;
    std::string_view after;
};

// The item with 0-based index, in any state: its link element, ready for a pseudo-class or element.
inline ItemSelectorText ItemSelector(ToggleMechanism mechanism, std::int32_t position, std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {".$ID$-item:nth-child(", ChildNumber(position, index), ")"};
    }
    return {".$ID$-list > li:nth-child(", static_cast<std::int64_t>(index) + 1, ") > .$ID$-item"};
}

// The same item while the menu is closed (or closing), and while it is open.
inline ItemSelectorText ClosedItemSelector(ToggleMechanism mechanism, std::int32_t position,
                                           std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {"input[type=checkbox]:checked ~ .$ID$-item:nth-child(", ChildNumber(position, index), ")"};
    }
    return {".$ID$-list:not(:popover-open) > li:nth-child(", static_cast<std::int64_t>(index) + 1,
            ") > .$ID$-item"};
}

inline ItemSelectorText OpenItemSelector(ToggleMechanism mechanism, std::int32_t position, std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {"input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(", ChildNumber(position, index),
                ")"};
    }
    return {".$ID$-list:popover-open > li:nth-child(", static_cast<std::int64_t>(index) + 1,
            ") > .$ID$-item"};
}

// Every item at once.
inline const char* AnyItemSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? ".$ID$ > .$ID$-item" : ".$ID$-list > li > .$ID$-item";
}

// The toggle while the menu is closed, and while it is open. Checked means closed, as it always has.
inline const char* ClosedToggleSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? "input[type=checkbox]:checked ~ .$ID$-close"
                                                  : ".$ID$:not(:has(:popover-open)) > .$ID$-close";
}

inline const char* OpenToggleSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? "input[type=checkbox]:not(:checked) ~ .$ID$-close"
                                                  : ".$ID$:has(:popover-open) > .$ID$-close";
}

// What the item, toggle and state rules share.
struct MenuGeometry
{
    ToggleMechanism mechanism = ToggleMechanism::Checkbox;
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
