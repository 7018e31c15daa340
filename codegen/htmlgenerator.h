#pragma once

#include "codegen/stylesettings.h"
#include "iconfont/iconfontlibrary.h"

#include <string_view>
#include <vector>

namespace corvane::codegen {

// What the markup shows of one top-level item. The views are the caller's texts, which outlive GetHtml:
// the item's own, and the icon elements made once for all items that share an icon.
struct ItemMarkup
{
    // The link as the published page holds it.
    sdk::String href;
    std::u16string_view target;
    std::u16string_view text;
    // The icon element (see IconElement); empty for an item without an icon.
    std::u16string_view iconElement;
};

// The element of a non-empty icon name: an inline "svg" element with inlineSvgIcons, else an "i" element
// with the Font Awesome classes or the icon's class name.
sdk::String IconElement(const StyleSettings& style, const iconfont::IconFontLibrary& library,
                        const sdk::String& icon);

// The menu's "nav" element. With the checkbox: the checkbox, the toggle label before the items in the
// bottom corners and after them otherwise, and one anchor per item; pageUrl is not read. With the popover
// button: the button, then a popover list with one anchor in each list item, the first one that leads
// to pageUrl (the address of the page being written, see LeadsToPage) marked as the current page.
sdk::String GetHtml(const StyleSettings& style, const std::vector<ItemMarkup>& items,
                    const sdk::String& pageUrl = {});

} // namespace corvane::codegen
