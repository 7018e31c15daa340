/*
 * Checks the rules of the toggle, the label that opens and closes the menu: its place and colours
 * in a corner, its size and travel for different width bases and item counts, and the filling in
 * of $BORDER-WIDTH$. Each test generates the whole sheet from a Menu and picks rules out of it by
 * selector. The toggle is a square one 2.4em step wider than the basis, its triangle is drawn by
 * borders, and it slides past the items by 2.4em for each.
 */
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

std::string Css(Menu& menu)
{
    return Utf8(menu.GetCSS());
}

TEST(CssToggle, BottomRightCorner)
{
    Menu menu;
    menu.position = 3;
    menu.backgroundColor = 0x808080;
    const std::string css = Css(menu);
    const std::vector<std::string> icon = SplitLines(RuleOf(css, ".$ID$-close::before "));
    EXPECT_EQ(icon.at(7), "   background-position-x: 75%;");
    EXPECT_EQ(icon.at(8), "   background-position-y: 75%;");
    // The triangle's borders are half as wide as the toggle's 7.2em side. The hover colour is
    // three quarters of the one set above, 128 * 3 / 4 = 96 per channel, or #606060.
    EXPECT_EQ(
        RuleOf(css, ".$ID$-close:hover::after "),
        Lines({".$ID$-close:hover::after ", "{", "   border: 3.6em solid #606060;",
               "   border-left: 3.6em solid transparent;", "   border-top: 3.6em solid transparent;", "}"}));
    EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-close ")).at(3), "   right: 0;");
    EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-close ")).at(4), "   bottom: 0;");
    // 12em is five items of 2.4em. The factor -1 moves the toggle up from the bottom edge; top
    // corners use the same distance without it.
    EXPECT_EQ(SplitLines(RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-close ")).at(3),
              "   transform: translateY(calc(-1 * min(12em, max(round(down, calc(100dvh - 7.2em), 2.4em), "
              "min(calc(100dvh - 7.2em), 2.4em))))) !important;");
}

// The room the window has for items beside a toggle of the side, cut down to whole items.
std::string ItemRoom(const std::string& side)
{
    // In a window 16em high, a side of 7.2 leaves 8.8em, which rounds down to 7.2em, or three
    // items. If just 1.8em were left, rounding down would give 0, so the outer max takes the inner
    // min instead and the toggle still moves by 1.8em.
    const std::string room = "calc(100dvh - " + side + "em)";
    return "max(round(down, " + room + ", 2.4em), min(" + room + ", 2.4em))";
}

TEST(CssToggle, SizeBorderAndOffset)
{
    struct Case
    {
        const char* name;
        std::u16string widthBasis;
        std::int32_t position;
        std::size_t items;
        const char* size;
        const char* border;
        // The closing toggle waits one step of 100ms for each item after the first: 400ms for five
        // items, 0ms for one. With no items the delay is -100ms, which in CSS starts the movement
        // at once, partway through.
        const char* transition;
        // A distance of nothing is written as 0em, because CSS does not take a bare 0 for a length
        // inside min().
        std::string transform;
    };
    // The toggle stands fixed in its corner while closed, and after the items while open, or after as
    // many as the window has room for.
    const Case cases[] = {
        {"basis 3.25: half of 5.65 rounds up", u"3.25", 0, 5, "5.65", "2.83",
         "   transition: transform 200ms 400ms, background-color 200ms;",
         "   transform: translateY(min(12em, " + ItemRoom("5.65") + ")) !important;"},
        {"no items, top corner", u"4.8", 1, 0, "7.2", "3.6",
         "   transition: transform 200ms -100ms, background-color 200ms;",
         "   transform: translateY(min(0em, " + ItemRoom("7.2") + ")) !important;"},
        {"no items, bottom corner", u"4.8", 2, 0, "7.2", "3.6",
         "   transition: transform 200ms -100ms, background-color 200ms;",
         "   transform: translateY(calc(-1 * min(0em, " + ItemRoom("7.2") + "))) !important;"},
        {"one item", u"4.8", 0, 1, "7.2", "3.6",
         "   transition: transform 200ms 0ms, background-color 200ms;",
         "   transform: translateY(min(2.4em, " + ItemRoom("7.2") + ")) !important;"},
        {"no number: no toggle to make room for", u"nan", 0, 1, "nan", "nan",
         "   transition: transform 200ms 0ms, background-color 200ms;",
         "   transform: translateY(min(2.4em, " + ItemRoom("0") + ")) !important;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.widthBasis = c.widthBasis;
        menu.position = c.position;
        menu.items.Resize(c.items);
        const std::string css = Css(menu);
        const std::vector<std::string> label = SplitLines(RuleOf(css, ".$ID$-close "));
        EXPECT_EQ(label.at(2), "   position: fixed;");
        EXPECT_EQ(label.at(8), std::string("   width: ") + c.size + "em;");
        EXPECT_EQ(label.at(9), std::string("   height: ") + c.size + "em;");
        EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-close::after ")).at(6),
                  std::string("   border: ") + c.border + "em solid #000000;");
        const std::vector<std::string> closed =
            SplitLines(RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-close "));
        EXPECT_EQ(closed.at(2), c.transition);
        EXPECT_EQ(closed.at(3), "   transform: translateY(0) !important;");
        EXPECT_EQ(SplitLines(RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-close ")).at(3),
                  c.transform);
    }
}

TEST(CssToggle, BorderWidthPlaceholderIsFilledInEverywhereWrittenBefore)
{
    Menu plain;
    EXPECT_EQ(Css(plain).find("$BORDER-WIDTH$"), std::string::npos);

    // A setting that holds the placeholder is filled in too when written before the toggle's triangle,
    // and left alone in the icon rules written after it.
    Menu menu;
    menu.fontName = u"My$BORDER-WIDTH$Font";
    menu.iconFontName = u"Icons $BORDER-WIDTH$";
    const std::string css = Css(menu);
    EXPECT_NE(css.find("   font-family: \"My3.6Font\", sans-serif;\r\n"), std::string::npos);
    // find returns npos, the largest value, when the text is not there, and that would pass here
    // too. The check of the icon font below shows that the placeholder is still in the sheet.
    EXPECT_GT(css.find("$BORDER-WIDTH$"), css.find("input[type=checkbox]:not(:checked) ~ .$ID$-close "));
    EXPECT_NE(css.find("   font-family: \"Icons $BORDER-WIDTH$\";\r\n"), std::string::npos);
}

} // namespace
} // namespace corvane::codegen::testing
