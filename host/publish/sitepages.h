#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace corvane::host {

// The pages of a site structure by their "url" attribute, each with the names of its bookmarks in
// lower case (a link's bookmark is matched without regard to case, as the menu item dialog does).
using SitePages = std::map<std::string, std::set<std::string>>;

// Reads the pages of the host's site structure (UTF-8 XML: folder, page and bookmark elements, names
// in any case, pages at any depth). Throws HostError naming source when the XML is not well-formed.
SitePages ReadSitePages(std::string_view xml, const std::string& source);

// The "url" of the current page, the first page marked current_page="true" (in any case), depth first;
// empty when there is none or the XML is not well-formed.
std::string CurrentPageUrl(std::string_view xml);

} // namespace corvane::host
