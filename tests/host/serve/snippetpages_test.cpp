#include "host/serve/snippetpages.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(SnippetPages, AddressesLeadFromEveryFolderToTheSnippetsFiles)
{
    struct Case
    {
        const char* name;
        const char* code;
        const char* served;
    };
    const Case cases[] = {
        {"a style sheet link", R"(<link rel="stylesheet" href="font-awesome/css/a.css">)",
         R"(<link rel="stylesheet" href="/font-awesome/css/a.css">)"},
        {"a linked file and a page", R"(<a class="x" href="./files/a b.pdf">A</a><a href='././p.html'>)",
         R"(<a class="x" href="/files/a b.pdf">A</a><a href='/p.html'>)"},
        {"a font face, quoted or not", R"(src: url("fonts/M%20I/m.ttf") format("truetype"); url( x.woff))",
         R"(src: url("/fonts/M%20I/m.ttf") format("truetype"); url( /x.woff))"},
        {"an image", R"(<img alt="" src="images/a.png">)", R"(<img alt="" src="/images/a.png">)"},
        {"what leads elsewhere stays",
         R"(<a href="https://example.org/"><a href="mailto:a@b.c"><a href="/root.html"><a href="#top">)"
         R"(<a href="?q=1"><a href="smartlink://print">url(data:image/png;base64,AA) url(#clip))",
         R"(<a href="https://example.org/"><a href="mailto:a@b.c"><a href="/root.html"><a href="#top">)"
         R"(<a href="?q=1"><a href="smartlink://print">url(data:image/png;base64,AA) url(#clip))"},
        {"a colon after a slash is no scheme", R"(<a href="a/b:c.html">)", R"(<a href="/a/b:c.html">)"},
        {"an empty address stays", R"(<a href="">)", R"(<a href="">)"},
        {"only attributes named so", R"(<a data-href="x.html" title="src=y">)",
         R"(<a data-href="x.html" title="src=y">)"},
        {"an unclosed value", R"(<a href="x.html)", R"(<a href="x.html)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RootRelativeAddresses(c.code), c.served);
    }
}

TEST(SnippetPages, ThePartsGoAfterTheHeadAndBodyStartTags)
{
    constexpr std::size_t kNone = std::string_view::npos;
    struct Case
    {
        const char* name;
        const char* page;
        std::size_t head;
        std::size_t body;
    };
    const Case cases[] = {
        {"a page", "<html><head><title>t</title></head><body><p>x</p></body></html>", 12, 41},
        {"upper case and attributes", "<HTML><HEAD id=\"h\"><BODY class='a>b'>", 19, 37},
        {"header and bodyguard are other elements", "<header><bodyguard><head><body>", 25, 31},
        {"a comment's tags do not count", "<!-- <head><body> --><head><body>", 27, 33},
        {"no head", "<p>x</p><body>", kNone, 14},
        {"neither", "<p>x</p>", kNone, kNone},
        {"an unclosed tag", "<head", kNone, kNone},
        {"an unclosed comment", "<!-- <head>", kNone, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SnippetPlaces places = FindSnippetPlaces(c.page);
        EXPECT_EQ(places.head, c.head);
        EXPECT_EQ(places.body, c.body);
    }
}

} // namespace
} // namespace corvane::host
