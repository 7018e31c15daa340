/*
 * Reads site structure XML for two lookups: the pages with their bookmarks, and the url of the
 * current page. Each lookup parses the text afresh through ReadSiteStructure and returns UTF-8
 * strings of its own, so nothing it hands out depends on the parsed document.
 */
#include "host/publish/sitepages.h"

#include "sdk/asciitext.h"
#include "sdk/sitestructure.h"
#include "sdk/textcodec.h"

namespace corvane::host {

namespace {

std::string Attribute(const sdk::XmlNode& node, std::u16string_view name)
{
    return sdk::ToUtf8(sdk::XmlDocument::GetAttribute(&node, name));
}

} // namespace

sdk::XmlDocument ReadSiteStructure(std::string_view xml)
{
    sdk::XmlDocument site;
    site.Parse(sdk::FromUtf8(xml));
    return site;
}

SitePages ReadSitePages(std::string_view xml)
{
    const sdk::XmlDocument site = ReadSiteStructure(xml);
    SitePages pages;
    // A match that never holds visits every element.
    sdk::FindFirstElement(*site.GetRoot(), [&](const sdk::XmlNode& node) {
        if (sdk::IsElement(node, u"page")) {
            // Indexing makes the entry even for a page without bookmarks, and pages with the same
            // url share one set.
            std::set<std::string>& bookmarks = pages[Attribute(node, u"url")];
            // Direct children only, so a nested page's bookmarks are not counted for the page
            // around it.
            for (const sdk::XmlNode* child = node.GetFirstChild(); child != nullptr;
                 child = child->GetNextSibling()) {
                if (sdk::IsElement(*child, u"bookmark")) {
                    bookmarks.insert(sdk::LowerAscii(Attribute(*child, u"name")));
                }
            }
        }
        return false;
    });
    return pages;
}

std::string CurrentPageUrl(std::string_view xml)
{
    const sdk::XmlDocument site = ReadSiteStructure(xml);
    const sdk::XmlNode* current = sdk::FindCurrentPage(site);
    return current != nullptr ? Attribute(*current, u"url") : std::string();
}

} // namespace corvane::host
