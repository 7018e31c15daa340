#pragma once

#include "codegen/stylesettings.h"
#include "iconfont/iconfontlibrary.h"

#include <vector>

namespace corvane::codegen {

// What the markup shows of one top-level item.
struct ItemMarkup
{
    // The link as the published page holds it.
    sdk::String href;
    sdk::String target;
    sdk::String text;
    // The icon element (see IconElement); empty for an item without an icon.
    sdk::String iconElement;
};

// The element of a non-empty icon name: an inline "svg" element with inlineSvgIcons, else an "i" element
// with the Font Awesome classes or the icon's class name.
sdk::String IconElement(const StyleSettings& style, const iconfont::IconFontLibrary& library,
                        const sdk::String& icon);

// The menu's "nav" element: the checkbox, the toggle label before the items in the bottom corners and
// after them otherwise, and one anchor per item.
sdk::String GetHtml(const StyleSettings& style, const std::vector<ItemMarkup>& items);

} // namespace corvane::codegen
