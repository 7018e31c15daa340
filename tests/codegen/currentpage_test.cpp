/*
 * Runs LeadsToPage over a table of links and pages and checks whether each link counts as leading
 * to its page. Both are resolved from the site's root, not from the page's folder, and have to
 * agree in scheme, host, path and query. The page may be given as a path or as a full address.
 */
#include "codegen/currentpage.h"

#include <gtest/gtest.h>

namespace corvane::codegen {
namespace {

TEST(CurrentPage, LinksResolvedFromTheSitesRoot)
{
    // A folder and its index.html are one page, whichever side names it which way. Two dots step
    // back one folder and stop at the root, so ../blog/post.html is blog/post.html. A fragment
    // behind a path is ignored, but a query counts.
    const struct
    {
        const char* name;
        const char16_t* href;
        const char16_t* page;
        // A page given as a full address lends its scheme and host to a link without them, so
        // a/b.html and /a/b.html both match the page at that path. Letter case is ignored in the
        // host and counts in the path.
        bool leads;
    } cases[] = {
        // A page named from the site's root, as publish names it.
        {"the same path", u"./index.html", u"./index.html", true},
        {"without ./", u"index.html", u"./index.html", true},
        {"the folder", u"./", u"./index.html", true},
        {"with a fragment", u"index.html#top", u"./index.html", true},
        {"another page", u"news.html", u"./index.html", false},
        {"a sub-folder's index", u"news/", u"./index.html", false},
        {"up and back", u"news/../index.html", u"./index.html", true},
        {"another query", u"index.html?a=1", u"./index.html", false},
        {"the letter case counts", u"Index.html", u"./index.html", false},
        // The menu's links are written from the site's root for a page at any depth.
        {"a page in a folder", u"./blog/post.html", u"./blog/post.html", true},
        {"a name alike in the root", u"post.html", u"blog/post.html", false},
        {"the root's index from a folder's", u"./index.html", u"./about/index.html", false},
        {"a folder's index by the folder", u"./about/", u"./about/index.html", true},
        {"a folder by its index", u"about/index.html", u"./about/", true},
        {"above the root stays at the root", u"../blog/post.html", u"blog/post.html", true},
        {"a page from the server's root", u"blog/post.html", u"/blog/post.html", true},
        // No link to a page at all.
        {"empty", u"", u"./index.html", false},
        {"a fragment alone", u"#top", u"./index.html", false},
        {"no page given", u"index.html", u"", false},
        {"mail", u"mailto:someone@example.com", u"./index.html", false},
        // An absolute page address.
        {"absolute, equal", u"https://example.com/a/b.html", u"https://example.com/a/b.html", true},
        {"host in capitals", u"https://EXAMPLE.com/a/b.html", u"https://example.com/a/b.html", true},
        {"from its root", u"a/b.html", u"https://example.com/a/b.html", true},
        {"not from its folder", u"b.html", u"https://example.com/a/b.html", false},
        {"from the root", u"/a/b.html", u"https://example.com/a/b.html", true},
        {"scheme-relative", u"//example.com/a/b.html", u"https://example.com/a/b.html", true},
        {"another host", u"https://example.org/a/b.html", u"https://example.com/a/b.html", false},
        {"another scheme", u"http://example.com/a/b.html", u"https://example.com/a/b.html", false},
        {"the site's root", u"/", u"https://example.com/", true},
        {"the root as index", u"https://example.com/index.html", u"https://example.com", true},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a failure, so one run names every row that is wrong.
        EXPECT_EQ(LeadsToPage(c.href, c.page), c.leads) << c.name;
    }
}

} // namespace
} // namespace corvane::codegen
