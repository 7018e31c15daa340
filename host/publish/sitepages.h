#pragma once

#include "sdk/xmldocument.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

// The host's reading of its site structure, with the module's own XML reader and the rules of
// sdk/sitestructure.h, so that the host sees the pages and the current page the menu's dialogs see.
namespace corvane::host {

// The site structure text (UTF-8) read as the module reads the same text: never refused, a text that is
// not XML gives whatever the reader makes of it.
sdk::XmlDocument ReadSiteStructure(std::string_view xml);

// The pages of a site structure by their "url" attribute, each with the names of its bookmarks in
// lower case (a link's bookmark is matched without regard to case, as the menu item dialog does). Pages
// at any depth count, "page" and "bookmark" in any case.
using SitePages = std::map<std::string, std::set<std::string>>;
SitePages ReadSitePages(std::string_view xml);

// The "url" of the current page (sdk::FindCurrentPage); empty when there is none.
std::string CurrentPageUrl(std::string_view xml);

} // namespace corvane::host
