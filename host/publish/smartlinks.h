#pragma once

#include "host/menu/module.h"
#include "host/menu/projectstate.h"
#include "sdk/extensioninterface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The menu passes its "smartlink://" links to the host unchanged; a browser knows none of them. The host
// turns those that name a neighbour of the current page into that page's address.
namespace corvane::host {

// Whether text is a smart link, and whether it is one of the eight the menu item dialog knows.
bool IsSmartLink(std::string_view url);
bool IsKnownSmartLink(std::string_view url);

// Makes another object of the module from a state, set up as the published one is.
using MakeObject = std::function<ExtensionModule::Object(const ProjectState& state)>;

// The markup for the page at pageUrl (GetHtml's argument) of object, made from state, each smart link of an
// item at any depth written as its page's address, from the host's site structure (UTF-8 XML; the current
// page is the first page marked current_page="true"): parent is the page holding the current page, child
// its first page, next and previous its neighbours among the pages of its parent. Where a link gets an
// address, the markup comes from an object that makeObject makes from state with the addresses in place of
// those links, so that it marks an item leading to the page itself as it marks any other; object itself is
// left as it is. A smart link that cannot have an address stays as it is and is named in problems (links
// numbered from 1, depth first).
sdk::String MarkupWithSmartLinks(sdk::ExtensionInterface& object, const ProjectState& state,
                                 const MakeObject& makeObject, const sdk::String& pageUrl,
                                 std::string_view siteStructure, std::vector<std::string>& problems);

} // namespace corvane::host
