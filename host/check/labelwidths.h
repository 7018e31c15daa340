#pragma once

#include "host/check/finding.h"
#include "host/check/stylesheetrules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host {

// An item's text as the page shows it in the item's link.
struct ItemLabel
{
    // The item's path ("2") and its name in findings ("item 2 \"Text\"").
    std::string path;
    std::string name;
    // The selector of the item's own rule, which holds its width.
    std::string selector;
    // The item's text, which is markup, in UTF-8.
    std::string text;
    // Whether an icon stands before the text.
    bool icon = false;
};

// The text a visitor reads in a piece of markup, on one line as an item's link shows it: tags dropped,
// character references read, white space collapsed and trimmed (the leading space kept after an icon),
// with the runs in bold and in italics. Nothing for markup whose look the menu's font alone does not
// give: an image or other replaced element, a line break, a tag with a style or class of its own, an
// element that changes the font's family or size, an unknown character reference.
struct TextRun
{
    std::u32string text;
    bool bold = false;
    bool italic = false;
};
std::optional<std::vector<TextRun>> VisibleText(std::string_view markup, bool afterIcon);

// The font file with the metrics of a family of the page's font-family list as a browser on this system
// would show it: the family's own Liberation face, or the Liberation face with the same metrics (Sans
// for Arial and Helvetica, Serif for Times New Roman, Mono for Courier New). Empty where none is
// installed.
std::string MetricsFontFile(std::string_view fontFamily, bool bold, bool italic);

// One finding for each item whose text is wider than the room its link gives it at the menu's font size,
// which the page cuts with an ellipsis, with the width basis (widthBasis, as stored) that shows every
// text whole in a window of windowPixels, or, where even the widest item such a window holds is too
// narrow, that none does. The sizes are read from the style sheet's rules (the menu's font, the items'
// font size, padding, width and room beside their triangles in the corner at position, the icons' width and
// margin); nothing is
// said where the font's metrics cannot be had or a text's look is not the font's alone.
std::vector<Finding> CutLabels(const StyleRuleIndex& rules, const std::vector<ItemLabel>& labels,
                               const std::string& widthBasis, bool svgIcons, std::int32_t position,
                               double windowPixels);

} // namespace corvane::host
