#include "host/publish/sitepages.h"

#include "sdk/asciitext.h"
#include "sdk/textcodec.h"

#include <vector>

namespace corvane::host {

namespace {

bool Named(const sdk::XmlNode& node, std::u16string_view name)
{
    return node.name.size() == name.size() && sdk::LowerAscii(node.name) == name;
}

std::string Attribute(const sdk::XmlNode& node, std::u16string_view name)
{
    return sdk::ToUtf8(sdk::XmlDocument::GetAttribute(&node, name));
}

// Calls visit for every element below the root, depth first, until it returns false; without recursion,
// so that a deep structure cannot exhaust the stack.
template <class Visit> void WalkDepthFirst(const sdk::XmlDocument& site, Visit&& visit)
{
    std::vector<const sdk::XmlNode*> pending;
    for (const sdk::XmlNode* next = site.GetRoot()->GetFirstChild(); next != nullptr;) {
        if (!visit(*next)) {
            return;
        }
        if (const sdk::XmlNode* sibling = next->GetNextSibling()) {
            pending.push_back(sibling);
        }
        next = next->GetFirstChild();
        if (next == nullptr && !pending.empty()) {
            next = pending.back();
            pending.pop_back();
        }
    }
}

} // namespace

sdk::XmlDocument ReadSiteStructure(std::string_view xml)
{
    sdk::XmlDocument site;
    site.Parse(sdk::FromUtf8(xml));
    return site;
}

bool IsPage(const sdk::XmlNode& node)
{
    return Named(node, u"page");
}

SitePages ReadSitePages(std::string_view xml)
{
    const sdk::XmlDocument site = ReadSiteStructure(xml);
    SitePages pages;
    WalkDepthFirst(site, [&](const sdk::XmlNode& node) {
        if (IsPage(node)) {
            std::set<std::string>& bookmarks = pages[Attribute(node, u"url")];
            for (const sdk::XmlNode* child = node.GetFirstChild(); child != nullptr;
                 child = child->GetNextSibling()) {
                if (Named(*child, u"bookmark")) {
                    bookmarks.insert(sdk::LowerAscii(Attribute(*child, u"name")));
                }
            }
        }
        return true;
    });
    return pages;
}

const sdk::XmlNode* CurrentPage(const sdk::XmlDocument& site)
{
    const sdk::XmlNode* current = nullptr;
    WalkDepthFirst(site, [&](const sdk::XmlNode& node) {
        if (IsPage(node) &&
            sdk::LowerAscii(sdk::XmlDocument::GetAttribute(&node, u"current_page")) == u"true") {
            current = &node;
            return false;
        }
        return true;
    });
    return current;
}

std::string CurrentPageUrl(std::string_view xml)
{
    const sdk::XmlDocument site = ReadSiteStructure(xml);
    const sdk::XmlNode* current = CurrentPage(site);
    return current != nullptr ? Attribute(*current, u"url") : std::string();
}

} // namespace corvane::host
