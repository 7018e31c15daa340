/*
 * Checks the two insert positions FindSnippetPlaces gives for an HTML page: the offsets just past
 * the head and body start tags, or npos where there is no such tag.
 */
#include "host/serve/snippetpages.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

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
    // Offsets count up to and including the tag's closing bracket. In the second row the HTML tag
    // takes 6 characters and the HEAD tag 13, so head is 19; the bracket inside the quoted class
    // value does not end the BODY tag, which takes 18, so body is 37.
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
