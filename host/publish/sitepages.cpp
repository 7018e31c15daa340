#include "host/publish/sitepages.h"

#include "host/common/hosterror.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <vector>

namespace corvane::host {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Named(const pugi::xml_node& node, const char* name)
{
    return node.type() == pugi::node_element && Lower(node.name()) == name;
}

// Calls visit for every node below the document element, depth first, until it returns false; without
// recursion, so that a deep structure cannot exhaust the stack.
template <class Visit> void WalkDepthFirst(const pugi::xml_document& document, Visit&& visit)
{
    std::vector<pugi::xml_node> pending;
    for (pugi::xml_node child = document.document_element().last_child(); child;
         child = child.previous_sibling()) {
        pending.push_back(child);
    }
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (!visit(node)) {
            return;
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
            pending.push_back(child);
        }
    }
}

} // namespace

SitePages ReadSitePages(std::string_view xml, const std::string& source)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw HostError(source + ": not a well-formed site structure: " + parsed.description() + " at byte " +
                        std::to_string(parsed.offset));
    }
    SitePages pages;
    WalkDepthFirst(document, [&](const pugi::xml_node& node) {
        if (Named(node, "page")) {
            std::set<std::string>& bookmarks = pages[node.attribute("url").value()];
            for (const pugi::xml_node& child : node.children()) {
                if (Named(child, "bookmark")) {
                    bookmarks.insert(Lower(child.attribute("name").value()));
                }
            }
        }
        return true;
    });
    return pages;
}

std::string CurrentPageUrl(std::string_view xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) {
        return {};
    }
    std::string url;
    WalkDepthFirst(document, [&](const pugi::xml_node& node) {
        if (Named(node, "page") && Lower(node.attribute("current_page").value()) == "true") {
            url = node.attribute("url").value();
            return false;
        }
        return true;
    });
    return url;
}

} // namespace corvane::host