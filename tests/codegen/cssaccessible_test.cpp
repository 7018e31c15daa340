// The accessible menu's markup and style sheet; the whole document of one corner is a golden file.
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

// The menu holds its font files, so it is made in place.
void MakeAccessible(Menu& menu, std::int32_t position = 0)
{
    menu.accessible = true;
    menu.position = position;
}

// The checkbox lies over the toggle where the toggle stands: in the corner while closed, at its place
// in the column while open; the forced-colour triangles keep the corner's transparent sides.
TEST(AccessibleCss, FollowsTheCorner)
{
    const struct
    {
        std::int32_t position;
        const char* side;
        const char* closedEdge;
        const char* openEdge;
        const char* itemEnd;
        const char* transparent[2];
    } cases[] = {
        {0, "left", "top", "bottom", "::after", {"right", "bottom"}},
        {1, "right", "top", "bottom", "::before", {"left", "bottom"}},
        {2, "left", "bottom", "top", "::after", {"right", "top"}},
        {3, "right", "bottom", "top", "::before", {"left", "top"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Menu menu;
        MakeAccessible(menu, c.position);
        const std::string css = Utf8(menu.GetCSS());
        const std::string checkbox = RuleOf(css, ".$ID$ input[type=checkbox]");
        EXPECT_NE(checkbox.find(std::string("   ") + c.side + ": 0;\r\n   " + c.closedEdge + ": 0;\r\n"),
                  std::string::npos)
            << checkbox;
        EXPECT_NE(checkbox.find("   width: 7.2em;\r\n   height: 7.2em;\r\n"), std::string::npos);
        EXPECT_EQ(
            RuleOf(css, ".$ID$ input[type=checkbox]:checked"),
            Lines({".$ID$ input[type=checkbox]:checked", "{", std::string("   ") + c.closedEdge + ": auto;",
                   std::string("   ") + c.openEdge + ": 0;", "}"}));
        const std::string item = std::string(".$ID$ > .$ID$-item") + c.itemEnd;
        const std::string triangle = RuleOf(css, item + ", " + ".$ID$ > .$ID$-item:hover" + c.itemEnd);
        for (const char* side : c.transparent) {
            EXPECT_NE(triangle.find(std::string("   border-") + side + "-color: transparent;"),
                      std::string::npos)
                << triangle;
        }
    }
}

// Items are 2.4em tall in a 1.4em text: below 7.15px for the container they would be under 24px.
TEST(AccessibleCss, SmallestSizesGrowToTheTargetSize)
{
    const struct
    {
        std::int32_t points;
        const char* plain;
        const char* accessible;
    } cases[] = {
        {6, "5.71px", "7.15px"},
        {7, "6.43px", "7.15px"},
        {8, "7.86px", "7.86px"},
        {12, "11.43px", "11.43px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        Menu plain;
        plain.fontSize = c.points;
        Menu accessible;
        MakeAccessible(accessible);
        accessible.fontSize = c.points;
        EXPECT_NE(RuleOf(Utf8(plain.GetCSS()), ".$ID$").find(std::string("   font-size: ") + c.plain + ";"),
                  std::string::npos);
        EXPECT_NE(RuleOf(Utf8(accessible.GetCSS()), ".$ID$")
                      .find(std::string("   font-size: ") + c.accessible + ";"),
                  std::string::npos);
    }
}

// The state rules swap: unchecked is closed; a closed item hides once its slide is over.
TEST(AccessibleCss, UncheckedIsClosed)
{
    Menu menu;
    MakeAccessible(menu);
    const std::string css = Utf8(menu.GetCSS());
    EXPECT_EQ(
        RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(2)"),
        Lines({"input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(2)", "{",
               "   transition: transform 200ms 400ms, visibility 200ms 400ms, background-color 200ms, color "
               "200ms;",
               "   transform: translateX(calc(-100% - 2.4em)) !important;", "   visibility: hidden;", "}"}));
    EXPECT_EQ(
        RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-item:nth-child(6)"),
        Lines({"input[type=checkbox]:checked ~ .$ID$-item:nth-child(6)", "{",
               "   transition: transform 200ms 500ms, visibility 0ms, background-color 200ms, color 200ms;",
               "   transform: translateX(0) !important;", "   visibility: visible;", "}"}));
    EXPECT_NE(RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-close ").find("translateY(-12em)"),
              std::string::npos);
    EXPECT_NE(RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-close ").find("translateY(0)"),
              std::string::npos);
}

TEST(AccessibleHtml, NamesTheControlsAndHidesTheIcons)
{
    Menu menu;
    MakeAccessible(menu);
    menu.toggleLabel = u"Tom & \"Jerry\" <menu>";
    const std::vector<std::string> lines = SplitLines(Utf8(menu.GetHtml(u"")));
    const std::string name = "aria-label=\"Tom &amp; &quot;Jerry&quot; &lt;menu>\"";
    EXPECT_EQ(lines.at(0), "<nav class=\"$ID$\" " + name + ">");
    EXPECT_EQ(lines.at(1), "<input id=\"$ID$-button\" type=\"checkbox\" " + name + " />") << "not checked";
    EXPECT_EQ(lines.at(2),
              "<a class=\"$ID$-item icon1\" href=\"\" title=\"Email\"><span><i class=\"fa "
              "fa-envelope\" aria-hidden=\"true\"></i><span class=\"label\">Email</span></span></a>");

    menu.inlineSvgIcons = 1;
    menu.fontAwesomeFolder = sdk::FromUtf8(CORVANE_FONT_AWESOME);
    const std::string svg = Utf8(menu.GetHtml(u""));
    EXPECT_NE(svg.find("<span><svg aria-hidden=\"true\" class=\"$ID$-icon\""), std::string::npos) << svg;
}

} // namespace
} // namespace corvane::codegen::testing
