/*
 * Checks where AddLiveReload puts its script in a page and how it shows messages. The function
 * takes the page, a generation number and a list of messages, and returns the page with the script
 * added; with messages it adds a banner as well. The tests work on the returned string alone, with
 * no server or browser.
 */
#include "host/serve/reloadscript.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(ReloadScript, GoesBeforeTheLastBodyEnd)
{
    struct Case
    {
        const char* name;
        const char* page;
        const char* before; // what stays in front of the script
        const char* after;  // what follows it
    };
    // The third case has the end tag inside quoted text as well, so the first match would split
    // the paragraph; the last one is right. Without an end tag the script goes to the end of the
    // page.
    const Case cases[] = {
        {"a page", "<p>x</p>\r\n</body>\r\n</html>\r\n", "<p>x</p>\r\n", "</body>\r\n</html>\r\n"},
        {"upper case", "<P>x</P></BODY></HTML>", "<P>x</P>", "</BODY></HTML>"},
        {"the last of two", "<p>\"</body>\"</p></body>", "<p>\"</body>\"</p>", "</body>"},
        {"no end tag", "<p>x</p>", "<p>x</p>", ""},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string served = AddLiveReload(c.page, 7, {});
        const std::size_t script = served.find("<script>");
        ASSERT_NE(script, std::string::npos);
        EXPECT_EQ(served.substr(0, script), c.before);
        // For an empty tail this compares two empty strings, so the cases without an end tag pass
        // here whatever the script holds.
        EXPECT_EQ(served.substr(served.size() - std::string(c.after).size()), c.after);
        EXPECT_NE(served.find("var generation = \"7\";"), std::string::npos);
        EXPECT_EQ(served.find("corvane-serve-banner"), std::string::npos);
        // The opening tag is 8 characters long, so a CR right after it is at script + 8 and its LF
        // at script + 9. For "<p>x</p>" the script starts at 8, the CR is at 16 and the LF at 17,
        // and 17 - 1 equals 16.
        EXPECT_EQ(served.find('\n', served.find("<script>") + 9) - 1, served.find("\r\n", script + 8))
            << "CR LF line ends, as the page has";
    }
}

TEST(ReloadScript, TheBannerShowsTheMessagesAsText)
{
    const std::string served =
        AddLiveReload("<body></body>", 1, {"a.json: bad <JSON> & \"quotes\" 'too'", "second line"});
    // Angle brackets, ampersands and double quotes are escaped while the apostrophe stays as it
    // is, and the two messages are joined by a CR LF.
    EXPECT_NE(served.find(">a.json: bad &lt;JSON&gt; &amp; &quot;quotes&quot; 'too'\r\nsecond line</div>"),
              std::string::npos)
        << served;
    EXPECT_LT(served.find("corvane-serve-banner"), served.find("</body>"));
    EXPECT_NE(served.find("top: 0;"), std::string::npos);
    EXPECT_NE(AddLiveReload("", 1, {"x"}, BannerEdge::Bottom).find("bottom: 0;"), std::string::npos)
        << "away from a menu in a top corner";
}

} // namespace
} // namespace corvane::host
