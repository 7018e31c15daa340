/*
 * Checks how addresses in a page's markup are rewritten so that they still lead to the site's
 * files from where the page lies. Each case runs a piece of markup through AddressesFor with a
 * frame, made of a page address and a base, and compares the whole result. With a base the
 * addresses come out as paths from the server's root, without one as paths relative to the page's
 * folder. A second test covers SiteBase, which brings such a base into its final form or throws.
 */
#include "host/publish/siteaddresses.h"

#include "host/common/hosterror.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(SiteAddresses, LeadFromThePageOrTheBaseToTheSitesFiles)
{
    struct Case
    {
        const char* name;
        AddressFrame frame;
        const char* code;
        // The complete result, equal to code where nothing may change, so quotes, spacing and
        // entities such as &amp; are compared too.
        const char* written;
    };
    // Without a base the page's folder decides: from blog/, "./index.html" becomes
    // "../index.html", while "./blog/post-2.html" loses the shared folder and becomes
    // "./post-2.html".
    const AddressFrame post{"./blog/post-1.html", ""};
    // With a base no page is needed: "./a/../b/" is resolved to "b/" and put behind "/", giving
    // "/b/". A base of "/site/" also lets a climb leave the site, so "../x.html" becomes
    // "/x.html".
    const AddressFrame root{"", "/"};
    const Case cases[] = {
        {"a style sheet link, a page and a linked file, one folder down", post,
         R"(<link rel="stylesheet" href="font-awesome/css/a.css"><a class="x" href="./index.html">)"
         R"(<a href='./files/a b.pdf'>)",
         R"(<link rel="stylesheet" href="../font-awesome/css/a.css"><a class="x" href="../index.html">)"
         R"(<a href='../files/a b.pdf'>)"},
        {"two folders down",
         {"blog/2026/post.html", ""},
         R"(<a href="./index.html"><a href="./blog/"><a href="./blog/2026/other.html"><a href="./">)",
         R"(<a href="../../index.html"><a href="../"><a href="./other.html"><a href="../../">)"},
        {"the page's own folder and below it", post,
         R"(<a href="./blog/"><a href="./blog/post-2.html?a=1&amp;b#top"><a href="blog/x/y.html">)",
         R"(<a href="./"><a href="./post-2.html?a=1&amp;b#top"><a href="./x/y.html">)"},
        {"dot segments resolve, and a climb out of the site stays one", post,
         R"(<a href="./news/../blog/./p.html"><a href="../elsewhere/x.html">)",
         R"(<a href="./p.html"><a href="../../elsewhere/x.html">)"},
        {"a folder page stands for its index",
         {"./blog/", ""},
         R"(<a href="./index.html">)",
         R"(<a href="../index.html">)"},
        {"a page named from the server's root or with its host",
         {"https://example.com/blog/p.html?x#y", ""},
         R"(<img alt="" src="images/a.png">)",
         R"(<img alt="" src="../images/a.png">)"},
        {"a colon in the first segment stays no scheme", post, R"(<a href="./blog/a:b.html">)",
         R"(<a href="./a:b.html">)"},
        {"font faces in the style element, quoted or not", post,
         "<style>\r\n@font-face { src: url(\"fonts/M%20I/m.ttf\") format(\"truetype\"), URL( x.woff ); "
         "}</style>",
         "<style>\r\n@font-face { src: url(\"../fonts/M%20I/m.ttf\") format(\"truetype\"), URL( ../x.woff ); "
         "}"
         "</style>"},
        {"from the server's root", root,
         R"(<a href="./files/a.pdf"><a href="index.html"><a href="./a/../b/"><style>x{background:url('i/p.png')}</style>)",
         R"(<a href="/files/a.pdf"><a href="/index.html"><a href="/b/"><style>x{background:url('/i/p.png')}</style>)"},
        {"from a site below the server's root",
         {"./blog/post-1.html", "/site/"},
         R"(<a href="./blog/"><a href="../x.html">)",
         R"(<a href="/site/blog/"><a href="/x.html">)"},
        {"what leads elsewhere stays", post,
         R"(<a href="https://example.org/"><a href="mailto:a@b.c"><a href="/root.html"><a href="#top">)"
         R"(<a href="?q=1"><a href="//cdn.example.org/a.css"><a href="smartlink://print"><a href="">)"
         R"(<style>a{mask:url("data:image/svg+xml,%3Csvg%3E") url(#clip)}</style>)",
         R"(<a href="https://example.org/"><a href="mailto:a@b.c"><a href="/root.html"><a href="#top">)"
         R"(<a href="?q=1"><a href="//cdn.example.org/a.css"><a href="smartlink://print"><a href="">)"
         R"(<style>a{mask:url("data:image/svg+xml,%3Csvg%3E") url(#clip)}</style>)"},
        // Only addresses count: the menu's texts and other attributes are no addresses.
        {"texts, titles and other attributes stay", post,
         R"(<a data-href="x.html" title="src=y href=z"><span>see url(a.html) and href="b"</span></a>)"
         R"(<!-- <a href="c.html"> -->)",
         R"(<a data-href="x.html" title="src=y href=z"><span>see url(a.html) and href="b"</span></a>)"
         R"(<!-- <a href="c.html"> -->)"},
        {"an unclosed value stays", post, R"(<a href="x.html)", R"(<a href="x.html)"},
        {"a page in the site's root changes nothing",
         {"./index.html", ""},
         R"(<a href="./x/../y.html"><a href="z.html">)",
         R"(<a href="./x/../y.html"><a href="z.html">)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddressesFor(c.code, c.frame), c.written);
    }
}

TEST(SiteAddresses, BaseIsAPathFromTheServersRoot)
{
    EXPECT_EQ(SiteBase("/"), "/");
    // The closing slash is added where it is missing, so that a file's path can be put directly
    // behind the base.
    EXPECT_EQ(SiteBase("/site"), "/site/");
    EXPECT_EQ(SiteBase("/my%20site/a~b/"), "/my%20site/a~b/");
    // A base must start with exactly one slash, since two would name a host. It goes into quoted
    // attributes and url() values, so quotes, spaces and "<" are refused, as are "?" and "#",
    // which would end the path. A percent sign needs its two hex digits ("/50%/" fails,
    // "/my%20site/" passes), and bytes outside ASCII must come escaped.
    for (const char* bad : {"", "site/", "//cdn.example.org/", "https://example.org/", "/my site/", "/a\"b/",
                            "/a'b", "/a<b", "/50%/", "/caf\xc3\xa9/", "/a?b", "/a#b"}) {
        EXPECT_THROW(SiteBase(bad), HostError) << bad;
    }
}

} // namespace
} // namespace corvane::host
