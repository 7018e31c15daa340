/*
 * Checks which page FindCurrentPage picks from a site structure given as XML text. Every case goes
 * through one helper that parses the text, runs the search and reduces the result to a url, so the
 * tables compare plain strings.
 */
#include "sdk/sitestructure.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::sdk {
namespace {

// The url of the current page, "-" for none.
std::u16string CurrentUrl(const std::u16string& text)
{
    // The document lives only for this call, so the url is returned as a string of its own and no
    // node leaves the function. The dash tells no page found from a page whose url is empty.
    XmlDocument site;
    site.Parse(text);
    const XmlNode* page = FindCurrentPage(site);
    return page != nullptr ? XmlDocument::GetAttribute(page, u"url") : u"-";
}

TEST(SiteStructure, TheCurrentPageIsTheFirstPageMarkedDepthFirst)
{
    // Only page elements count, but the search goes down through folders and unknown elements to
    // reach them. Element name and mark are matched in any case: PAGE with TRUE is found. In that
    // row a.html is marked false and passed over, and b.html inside the folder wins over c.html,
    // which comes later in the text.
    const struct
    {
        const char* name;
        std::u16string site;
        std::u16string url;
    } cases[] = {
        // The dialog took the folder, the host the page.
        {"a folder's mark is not read",
         uR"(<site><folder name="Shop" current_page="true"><page url="./cart.html" current_page="true"/>)"
         uR"(</folder></site>)",
         u"./cart.html"},
        {"a bookmark's neither",
         uR"(<site><page url="./a.html"><bookmark current_page="true"/></page></site>)", u"-"},
        {"inside a folder before a later page",
         uR"(<site><page url="./a.html" current_page="false"/><folder><PAGE url="./b.html" current_page="TRUE"/>)"
         uR"(</folder><page url="./c.html" current_page="true"/></site>)",
         u"./b.html"},
        {"a parent before its children",
         uR"(<site><page url="./up.html" current_page="True"><page url="./down.html" current_page="true"/>)"
         uR"(</page></site>)",
         u"./up.html"},
        {"inside an element of another name",
         uR"(<site><x><page url="./x.html" current_page="true"/></x></site>)", u"./x.html"},
        // The outermost element is the document, not one of its pages.
        {"not the document itself", uR"(<page url="./root.html" current_page="true"></page>)", u"-"},
        {"no mark", uR"(<site><page url="./a.html"/></site>)", u"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CurrentUrl(c.site), c.url);
    }

    // The 900 folders are never closed, so the case also relies on Parse keeping the nodes of a
    // text that ends early.
    std::u16string deep = u"<site>";
    for (int i = 0; i < 900; ++i) {
        deep += u"<folder>";
    }
    EXPECT_EQ(CurrentUrl(deep + uR"(<page url="./deep.html" current_page="true"/>)"), u"./deep.html")
        << "a deep structure needs no deep stack";
}

} // namespace
} // namespace corvane::sdk
