#pragma once

#include "host/projectstate.h"
#include "host/sitepages.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What the check of a menu reads: the stored items and what the module makes of them.
struct MenuUnderCheck
{
    // The top-level items as stored; only they are published.
    std::vector<ProjectItem> items;
    // The menu's style sheet as GetCSS returns it, placeholder kept: the colours a visitor sees.
    std::string styleSheet;
    // For each item, whether the icon font in use has its icon; true for an item without one.
    std::vector<bool> iconFound;
    std::string iconFontName;
    // The site structure's pages, when one was given.
    std::optional<SitePages> site;
};

// One line per finding, in item order: text or hover contrast below 4.5:1, an empty text, a text that
// holds a script element or markup that is not well-formed, an icon the font lacks, a page link (a link
// with "./" and no scheme) or bookmark that the site structure does not have. Throws HostError when the
// style sheet lacks a colour the check needs.
std::vector<std::string> CheckMenu(const MenuUnderCheck& menu);

} // namespace corvane::host
