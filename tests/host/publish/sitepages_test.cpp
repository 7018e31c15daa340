#include "host/publish/sitepages.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// The host reads a site structure as the module's reader does, also where that is not what XML means.
TEST(SitePages, TheHostReadsWhatTheModuleReads)
{
    const struct
    {
        const char* name;
        const char* xml;
        SitePages pages;
    } cases[] = {
        {"pages at any depth, bookmarks in lower case",
         R"(<site><folder name="f"><PAGE url="./a.html"><Bookmark name="Top"/></PAGE></folder>)"
         R"(<x><page url="./b.html"/></x></site>)",
         {{"./a.html", {"top"}}, {"./b.html", {}}}},
        // Only double quotes delimit values: this url reads as empty.
        {"single quotes",
         R"(<site><page url='./a.html'/><page url="./b.html"/></site>)",
         {{"", {}}, {"./b.html", {}}}},
        // Values are not decoded.
        {"references",
         R"(<site><page url="./&#x61;.html?x=1&amp;y=2"/></site>)",
         {{"./&#x61;.html?x=1&amp;y=2", {}}}},
        {"no XML at all", "just text", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSitePages(c.xml), c.pages);
    }
}

// The current page as the item dialog finds it (sdk::FindCurrentPage): the first page marked, depth first.
TEST(SitePages, CurrentPageIsTheDialogs)
{
    EXPECT_EQ(CurrentPageUrl(R"(<site><folder name="Shop" current_page="true">)"
                             R"(<page url="./cart.html" current_page="true"/></folder></site>)"),
              "./cart.html");
    EXPECT_EQ(CurrentPageUrl(R"(<site><page url="./a.html"/></site>)"), "");
}

} // namespace
} // namespace corvane::host
