#pragma once

#include "codegen/stylesettings.h"
#include "model/menuitem.h"
#include "sdk/pagevocabulary.h"

#include <cstdint>
#include <string_view>

// The geometry every block of the style sheet agrees on: the corner, the toggle mechanism, the number of
// items, the width basis and the half duration. The names and selectors are the page's vocabulary.
namespace corvane::codegen {

// The page's vocabulary: class names, corners, the toggle mechanism, the items' numbering and selectors.
namespace page = sdk::page;
using sdk::page::AnyItemSelector;
using sdk::page::ChildNumber;
using sdk::page::ClosedItemSelector;
using sdk::page::ClosedToggleSelector;
using sdk::page::IsBottomCorner;
using sdk::page::IsRightCorner;
using sdk::page::ItemSelector;
using sdk::page::ItemSelectorText;
using sdk::page::OpenItemSelector;
using sdk::page::OpenToggleSelector;
using sdk::page::ToggleMechanism;

// The markup and the style sheet are written from the top-level items alone.
static_assert(page::kShownLevels == 1, "the page code writes the levels of items the page shows");

inline ToggleMechanism MechanismOf(const StyleSettings& style)
{
    return sdk::page::MechanismOf(style.accessible);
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
