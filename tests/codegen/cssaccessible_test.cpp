// The accessible menu's markup and style sheet: the popover button and list. The whole document of one
// corner is a golden file; these cases hold what each corner and each setting changes.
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

// The list and the button sit in the corner; the open button moves to the end of the list, no further
// than the window allows; the triangle's shape, its ends and the forced-colour triangles keep the
// corner's transparent sides.
TEST(AccessibleCss, FollowsTheCorner)
{
    // The open button stands past the items, or past the whole items the window has room for.
    const std::string limit = "max(round(down, calc(100dvh - min(7.2em, 40vmin)), 2.4em), min(calc(100dvh - "
                              "min(7.2em, 40vmin)), 2.4em))";
    const std::string kOpenTop = "translateY(min(12em, " + limit + "))";
    const std::string kOpenBottom = "translateY(calc(-1 * min(12em, " + limit + ")))";
    const struct
    {
        std::int32_t position;
        const char* side;
        const char* edge;
        const char* room;
        std::string openTransform;
        const char* clip;
        const char* itemEnd;
        const char* transparent[2];
    } cases[] = {
        {0,
         "left",
         "top",
         "padding-right",
         kOpenTop,
         "polygon(0 0, 100% 0, 0 100%)",
         "::after",
         {"right", "bottom"}},
        {1,
         "right",
         "top",
         "padding-left",
         kOpenTop,
         "polygon(0 0, 100% 0, 100% 100%)",
         "::before",
         {"left", "bottom"}},
        {2,
         "left",
         "bottom",
         "padding-right",
         kOpenBottom,
         "polygon(0 0, 100% 100%, 0 100%)",
         "::after",
         {"right", "top"}},
        {3,
         "right",
         "bottom",
         "padding-left",
         kOpenBottom,
         "polygon(100% 0, 100% 100%, 0 100%)",
         "::before",
         {"left", "top"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Menu menu;
        MakeAccessible(menu, c.position);
        const std::string css = Utf8(menu.GetCSS());
        const std::string list = RuleOf(css, ".$ID$-list");
        EXPECT_NE(list.find(std::string("   ") + c.side + ": 0;\r\n   " + c.edge + ": 0;\r\n"),
                  std::string::npos)
            << list;
        EXPECT_NE(list.find(std::string("   ") + c.room + ": 3.36em;"), std::string::npos) << list;
        EXPECT_NE(list.find("   max-height: max(round(down, calc(100dvh - min(10.08em, 40vmin)), 3.36em), "
                            "min(calc(100dvh - min(10.08em, 40vmin)), 3.36em));"),
                  std::string::npos)
            << list;
        EXPECT_NE(RuleOf(css, ".$ID$:has(:popover-open) > .$ID$-close ")
                      .find(std::string("   transform: ") + c.openTransform + " !important;"),
                  std::string::npos);
        EXPECT_NE(RuleOf(css, ".$ID$-shape").find(std::string("   clip-path: ") + c.clip + ";"),
                  std::string::npos);
        const std::string item = std::string(".$ID$-list > li > .$ID$-item") + c.itemEnd;
        const std::string triangle =
            RuleOf(css, item + ", " + ".$ID$-list > li > .$ID$-item:hover" + c.itemEnd);
        for (const char* side : c.transparent) {
            EXPECT_NE(triangle.find(std::string("   border-") + side + "-color: transparent;"),
                      std::string::npos)
                << triangle;
        }
    }
}

// Sizes in rem, so that the visitor's font size scales the menu; items are 2.4em tall in a 1.4em text,
// so below 7.15px for the container they would be under 24px.
TEST(AccessibleCss, SizesInRemGrowToTheTargetSize)
{
    const struct
    {
        std::int32_t points;
        const char* plain;
        const char* accessible;
    } cases[] = {
        {6, "5.71px", "0.4469rem"},   {7, "6.43px", "0.4469rem"},   {8, "7.86px", "0.4911rem"},
        {12, "11.43px", "0.7143rem"}, {72, "68.57px", "4.2857rem"},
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

// Open and closed are the popover's own states: items slide in with the stagger from their hidden place,
// and out in reverse order while the list stays shown for as long as that takes.
TEST(AccessibleCss, ThePopoverStatesDriveTheSlide)
{
    Menu menu;
    MakeAccessible(menu);
    const std::string css = Utf8(menu.GetCSS());
    EXPECT_EQ(RuleOf(css, ".$ID$-list:not(:popover-open) > li:nth-child(1) > .$ID$-item"),
              Lines({".$ID$-list:not(:popover-open) > li:nth-child(1) > .$ID$-item", "{",
                     "   transition: transform 200ms 400ms, background-color 200ms, color 200ms;",
                     "   transform: translateX(calc(-100% - 2.4em)) !important;", "}"}));
    EXPECT_EQ(
        RuleOf(css, ".$ID$-list:popover-open > li:nth-child(5) > .$ID$-item"),
        Lines({".$ID$-list:popover-open > li:nth-child(5) > .$ID$-item", "{",
               "   transition: transform 200ms 500ms, background-color 200ms, color 200ms;",
               "   animation: $ID$-slide-in 200ms 500ms backwards;", "   transform: translateX(0);", "}"}));
    EXPECT_NE(css.find("@keyframes $ID$-slide-in\r\n{\r\nfrom\r\n{\r\n"
                       "   transform: translateX(calc(-100% - 2.4em));\r\n}\r\n}\r\n"),
              std::string::npos);
    // 200ms for the slide and four delays of 100ms: the last item is out after 600ms.
    EXPECT_NE(RuleOf(css, ".$ID$-list")
                  .find("   transition: display 600ms allow-discrete, overlay 600ms allow-discrete;"),
              std::string::npos);
    EXPECT_EQ(RuleOf(css, ".$ID$-list:popover-open"),
              Lines({".$ID$-list:popover-open", "{", "   display: flex;", "}"}))
        << "the closed list keeps the engine's display: none";
    EXPECT_NE(RuleOf(css, ".$ID$:not(:has(:popover-open)) > .$ID$-close ")
                  .find("   transform: translateY(0) !important;"),
              std::string::npos);

    menu.items = {};
    const std::string empty = Utf8(menu.GetCSS());
    EXPECT_NE(RuleOf(empty, ".$ID$-list").find("   transition: display 200ms allow-discrete"),
              std::string::npos)
        << "no items: no negative delay";
}

// The width basis is read as the checkbox's menu reads it, but every size the page gets stays a number: a
// toggle of no side has no room, a basis past single precision is its largest value, and one that is no
// number (nan) is none. Items keep the staircase of the basis as the checkbox's menu does.
TEST(AccessibleCss, AWidthBasisOutOfRangeGivesSizesThePageCanUse)
{
    const std::string kLargest = "340282346638528859811704183484516925440";
    const struct
    {
        const char16_t* widthBasis;
        std::string toggle;
        const char* iconShare;
        std::string firstItemWidth;
    } cases[] = {
        {u"4.8", "7.2em", "20.83", "16.8em"},
        {u"-3", "0em", "0", "9em"},
        {u"-2.4", "0em", "0", "9.6em"},
        {u"-1e39", "0em", "0", "-" + kLargest + "em"},
        {u"-3.4e38", "0em", "0", "-339999995214436424907732413799364296704em"},
        {u"1e39", "170141173319264429905852091742258462720em", "0", kLargest + "em"},
        {u"inf", "170141173319264429905852091742258462720em", "0", kLargest + "em"},
        {u"nan", "2.4em", "62.5", "12em"},
    };
    for (const auto& c : cases) {
        Menu menu;
        MakeAccessible(menu);
        menu.widthBasis = c.widthBasis;
        SCOPED_TRACE(Utf8(menu.widthBasis));
        const std::string css = Utf8(menu.GetCSS());
        for (const char* notANumber : {"inf", "nan"})
            EXPECT_EQ(css.find(notANumber), std::string::npos) << notANumber;
        EXPECT_NE(RuleOf(css, ".$ID$ > .$ID$-close").find("   width: min(" + c.toggle + ", 40vmin);"),
                  std::string::npos)
            << RuleOf(css, ".$ID$ > .$ID$-close");
        EXPECT_NE(css.find(std::string("   background-size: ") + c.iconShare + "%;"), std::string::npos);
        EXPECT_NE(RuleOf(css, ".$ID$-list > li:nth-child(1) > .$ID$-item")
                      .find("   width: " + c.firstItemWidth + ";"),
                  std::string::npos)
            << RuleOf(css, ".$ID$-list > li:nth-child(1) > .$ID$-item");
    }
}

TEST(AccessibleHtml, ButtonListAndNames)
{
    Menu menu;
    MakeAccessible(menu);
    menu.toggleLabel = u"Tom & \"Jerry\" <menu>";
    menu.navLabel = u"Main & more";
    const std::vector<std::string> lines = SplitLines(Utf8(menu.GetHtml(u"")));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.at(0), "<nav class=\"$ID$\" aria-label=\"Main &amp; more\">");
    EXPECT_EQ(lines.at(1), "<button class=\"$ID$-close\" type=\"button\" popovertarget=\"$ID$-list\" "
                           "aria-label=\"Tom &amp; &quot;Jerry&quot; &lt;menu>\"><span class=\"$ID$-shape\" "
                           "aria-hidden=\"true\"></span></button>");
    EXPECT_EQ(lines.at(2), "<ul id=\"$ID$-list\" class=\"$ID$-list\" popover tabindex=\"-1\">");
    EXPECT_EQ(lines.at(3), "<li><a class=\"$ID$-item icon1\" href=\"\" title=\"Email\"><span><i class=\"fa "
                           "fa-envelope\" aria-hidden=\"true\"></i><span class=\"label\" "
                           "dir=\"auto\">Email</span></span></a></li>");
    EXPECT_EQ(lines.at(8), "</ul>");
    EXPECT_EQ(lines.at(9), "</nav>");

    // The same order in every corner: the list follows its button.
    MakeAccessible(menu, 3);
    EXPECT_EQ(SplitLines(Utf8(menu.GetHtml(u""))).at(2), lines.at(2));

    menu.inlineSvgIcons = 1;
    menu.fontAwesomeFolder = sdk::FromUtf8(CORVANE_FONT_AWESOME);
    const std::string svg = Utf8(menu.GetHtml(u""));
    EXPECT_NE(svg.find("<span><svg aria-hidden=\"true\" class=\"$ID$-icon\""), std::string::npos) << svg;
}

// The first link to the page being written is the current page; the checkbox menu marks nothing.
TEST(AccessibleHtml, MarksTheCurrentPage)
{
    Menu menu;
    MakeAccessible(menu);
    const char16_t* urls[] = {u"https://example.com/", u"news.html", u"./index.html#top", u"index.html", u""};
    for (std::size_t i = 0; i < menu.items.GetCount(); ++i) {
        menu.items[i].url = urls[i];
    }
    const std::vector<std::string> lines = SplitLines(Utf8(menu.GetHtml(u"./index.html")));
    for (std::size_t line = 3; line < 8; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(lines.at(line).find("aria-current=\"page\"") != std::string::npos, line == 5);
    }
    EXPECT_EQ(Utf8(menu.GetHtml(u"")).find("aria-current"), std::string::npos);

    menu.accessible = false;
    EXPECT_EQ(menu.GetHtml(u"./index.html"), menu.GetHtml(u""));
}

} // namespace
} // namespace corvane::codegen::testing
