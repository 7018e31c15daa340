#pragma once

#include "host/check/finding.h"
#include "host/menu/projectstate.h"
#include "host/publish/sitepages.h"
#include "sdk/persistedvalues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What the check of a menu reads: the stored state and what the module makes of it.
struct MenuUnderCheck
{
    // Every stored setting and the items, as the project holds them.
    ProjectState state;
    // The options kept in the breakpoint data, each text with its fallback in place.
    sdk::persisted::Options options;
    // The menu's style sheet as GetCSS returns it, placeholder kept: the colours a visitor sees.
    std::string styleSheet;
    // For each item, by its link number, whether the icon font in use has its icon; true for an item
    // without one.
    std::vector<bool> iconFound;
    // For each item whose icon the font lacks, by its link number, the font's icon nearest to it; empty
    // where none is near.
    std::vector<std::string> iconSuggestions;
    // The site structure's pages, when one was given, and the url of its current page (empty for none).
    std::optional<SitePages> site;
    std::string currentPage;
};

// The window width a menu's staircase should fit into, and the window height its open column of items
// and toggle should fit into without scrolling.
inline constexpr double kNarrowWindowPixels = 1280;
inline constexpr double kShortWindowPixels = 800;
// The longest a visitor should wait for the last item, in milliseconds.
inline constexpr std::int32_t kLongestOpening = 2000;

// One finding each, with what to write instead where one change sets it right: first the settings (a
// duration below 0, an opening slower than kLongestOpening, a z-index or width basis the style sheet
// cannot use as it stands, a staircase whose widest items a window of kNarrowWindowPixels cuts to its
// width, a column of items and toggle that a window of kShortWindowPixels shows only in part, the rest
// scrolling), then in item order: text or hover contrast below 4.5:1 (with the nearest item colour of its hue
// that passes with both texts), an empty text, a text that holds script (a script element, an event
// handler, an iframe's srcdoc or a javascript: address) or markup that is not well-formed, a text the page
// cuts with an ellipsis (CutLabels), an icon the font lacks (with iconSuggestions), an empty link, an address
// no browser follows, an unknown smart link, a page link (a link with "./" and no scheme) or bookmark that
// the site structure does not have, a same-page bookmark ("#name") that the current page lacks; then the
// toggle's icon against its triangle and its triangle against a white page below 3:1, at rest and under the
// pointer. The items are those the page shows, named by their paths ("item 2"); the colours are the settings'
// as the page gives them, the sizes are read from the style sheet by the page's selectors, in at-rules too.
std::vector<Finding> CheckMenu(const MenuUnderCheck& menu);

// The findings of CheckMenu as a reader takes them in: where several items fall below the contrast
// minimum, or have empty links, one finding names them all in place of theirs, with the text colours that
// pass on every item where there are such, else each item's passing colour.
std::vector<Finding> Summarised(const MenuUnderCheck& menu, const std::vector<Finding>& findings);

} // namespace corvane::host
