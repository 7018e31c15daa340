#pragma once

#include "host/menu/projectstate.h"
#include "sdk/extensioninterface.h"

#include <string>
#include <string_view>
#include <vector>

// The menu passes its "smartlink://" links to the host unchanged; a browser knows none of them. The host
// turns those that name a neighbour of the current page into that page's address.
namespace corvane::host {

// Whether text is a smart link, and whether it is one of the eight the menu item dialog knows.
bool IsSmartLink(std::string_view url);
bool IsKnownSmartLink(std::string_view url);

// The object's markup for the page at pageUrl (GetHtml's argument), each smart link of an item at any depth
// written as its page's address, from the host's site structure (UTF-8 XML; the current page is the
// first page marked current_page="true"): parent is the page holding the current page, child its first
// page, next and previous its neighbours among the pages of its parent. The object is asked with the
// addresses in place of those links and has its own links back afterwards, so that it marks an item leading
// to the page itself as it marks any other. A smart link that cannot have an address stays as it is and is
// named in problems (links numbered from 1, depth first).
sdk::String MarkupWithSmartLinks(sdk::ExtensionInterface& object, const sdk::String& pageUrl,
                                 const std::vector<ProjectItem>& items, std::string_view siteStructure,
                                 std::vector<std::string>& problems);

} // namespace corvane::host
