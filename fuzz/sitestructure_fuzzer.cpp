// Arbitrary site structure text handed to the object, walked the way the dialogs walk it: the page
// chooser fills its tree from folders and pages recursively, the menu item dialog looks for the
// current page (a page) and for a page by name in depth-first order and lists a page's bookmarks. check's
// reading of the same text names each construct at most once, on a line the text has.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"
#include "fuzztext.h"
#include "host/check/sitestructurecheck.h"
#include "sdk/sitestructure.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using corvane::extension::CVantrelExtension;
using corvane::sdk::XmlDocument;
using corvane::sdk::XmlNode;

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

struct Walk
{
    std::size_t entries = 0;
    XmlNode* namedPage = nullptr;
    std::u16string wantedName;
};

// Recursion, as the dialogs recurse: the tree's depth limit keeps this inside the stack.
void FillTree(XmlNode* parent, Walk& walk)
{
    for (XmlNode* node = (parent)->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (walk.namedPage == nullptr &&
            EqualsIgnoringCase(XmlDocument::GetAttribute(node, u"name"), walk.wantedName))
            walk.namedPage = node;
        if (EqualsIgnoringCase(node->name, u"folder") || EqualsIgnoringCase(node->name, u"page")) {
            ++walk.entries;
            std::u16string label = XmlDocument::GetAttribute(node, u"name");
            std::u16string url = XmlDocument::GetAttribute(node, u"url");
            FUZZ_CHECK(label.size() + url.size() <= 2 * node->attributeText.size());
            FillTree(node, walk); // the nested loop restarts only this node's own iteration
        }
    }
}

std::vector<std::u16string> Bookmarks(const XmlNode* page)
{
    std::vector<std::u16string> names{u""};
    for (const XmlNode* node = (page)->GetFirstChild(); node != nullptr; node = node->GetNextSibling())
        if (EqualsIgnoringCase(node->name, u"bookmark"))
            names.push_back(XmlDocument::GetAttribute(node, u"name"));
    std::sort(names.begin() + 1, names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVantrelExtension object;
    object.SetSiteStructure(corvane::fuzz::TextFromBytes(data, size));
    Walk walk;
    walk.wantedName = u"index";
    FillTree(object.siteStructure.GetRoot(), walk);
    if (const XmlNode* current = corvane::sdk::FindCurrentPage(object.siteStructure)) {
        FUZZ_CHECK(corvane::sdk::IsElement(*current, u"page"));
        Bookmarks(current);
    }
    if (walk.namedPage != nullptr)
        Bookmarks(walk.namedPage);
    const std::string utf8 = corvane::sdk::ToUtf8(corvane::fuzz::TextFromBytes(data, size));
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
    for (const std::string& finding : corvane::host::SiteStructureFindings(utf8)) {
        const std::string prefix = "site structure line ";
        FUZZ_CHECK(finding.rfind(prefix, 0) == 0);
        FUZZ_CHECK(std::stoul(finding.substr(prefix.size())) <= lines);
        FUZZ_CHECK(finding.size() < 1024);
    }
    // A second structure replaces the first: nothing of the old tree may be reachable afterwards.
    object.SetSiteStructure(u"<site><page name=\"a\"/></site>");
    Walk second;
    FillTree(object.siteStructure.GetRoot(), second);
    FUZZ_CHECK(second.entries == 1);
    return 0;
}
