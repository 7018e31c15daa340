#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

std::string Css(Menu& menu)
{
    return Utf8(menu.GetCSS());
}

std::string IconLine(const char* colour, const char* path)
{
    return std::string("   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg "
                       "xmlns='http://www.w3.org/2000/svg' fill='%23") +
           colour + "' viewBox='0 0 100 100'%3E%3Cpath d='" + path + "'/%3E%3C/svg%3E\");";
}

constexpr const char* kCross =
    "M98 75 C99 76, 100 78, 100 80 C100 83, 99 85, 98 86 L86 98 C85 99, 83 100, 80 100 C78 100, 76 99, 75 98 "
    "L50 73 L25 98 C24 99, 22 100, 20 100 C17 100, 15 99, 14 98 L2 86 C1 85, 0 83, 0 80 C0 78, 1 76, 2 75 "
    "L27 50 "
    "L2 25 C1 24, 0 22, 0 20 C0 17, 1 15, 2 14 L14 2 C15 1, 17 0, 20 0 C22 0, 24 1, 25 2 L50 27 L75 2 C76 1, "
    "78 0, "
    "80 0 C83 0, 85 1, 86 2 L98 14 C99 15, 100 17, 100 20 C100 22, 99 24, 98 25 L73 50 L98 75";
constexpr const char* kBars =
    "M100 85 L100 95 C100 96, 100 98, 99 99 C98 100, 97 100, 96 100 L4 100 C3 100, 2 100, 1 99 C0 98, 0 96, "
    "0 95 "
    "L0 85 C0 84, 0 82, 1 81 C2 81, 3 80, 4 80 L96 80 C97 80, 98 81, 99 81 C100 82, 100 84, 100 85 Z M100 45 "
    "L100 55 C100 56, 100 58, 99 59 C98 60, 97 60, 96 60 L4 60 C3 60, 2 60, 1 59 C0 58, 0 56, 0 55 L0 45 C0 "
    "44, "
    "0 42, 1 41 C2 41, 3 40, 4 40 L96 40 C97 40, 98 41, 99 41 C100 42, 100 44, 100 45 Z M100 5 L100 15 C100 "
    "16, "
    "100 18, 99 19 C98 20, 97 20, 96 20 L4 20 C3 20, 2 20, 1 19 C0 18, 0 16, 0 15 L0 5 C0 4, 0 2, 1 1 C2 1, "
    "3 0, "
    "4 0 L96 0 C97 0, 98 1, 99 1 C100 2, 100 4, 100 5";

TEST(CssToggle, BottomRightCorner)
{
    Menu menu;
    menu.position = 3;
    menu.backgroundColor = 0x808080;
    const std::string css = Css(menu);
    const std::vector<std::string> icon = SplitLines(RuleOf(css, ".$ID$-close::before "));
    EXPECT_EQ(icon.at(7), "   background-position-x: 75%;");
    EXPECT_EQ(icon.at(8), "   background-position-y: 75%;");
    EXPECT_EQ(
        RuleOf(css, ".$ID$-close:hover::after "),
        Lines({".$ID$-close:hover::after ", "{", "   border: 3.6em solid #606060;",
               "   border-left: 3.6em solid transparent;", "   border-top: 3.6em solid transparent;", "}"}));
    EXPECT_EQ(SplitLines(RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-close ")).at(3),
              "   transform: translateY(12em) !important;");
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
        const char* transition;
        const char* transform;
    };
    const Case cases[] = {
        {"basis 3.25: half of 5.65 rounds up", u"3.25", 0, 5, "5.65", "2.83",
         "   transition: transform 200ms 400ms, background-color 200ms;",
         "   transform: translateY(-12em) !important;"},
        {"no items, top corner", u"4.8", 1, 0, "7.2", "3.6",
         "   transition: transform 200ms -100ms, background-color 200ms;",
         "   transform: translateY(-0em) !important;"},
        {"no items, bottom corner", u"4.8", 2, 0, "7.2", "3.6",
         "   transition: transform 200ms -100ms, background-color 200ms;",
         "   transform: translateY(0em) !important;"},
        {"one item", u"4.8", 0, 1, "7.2", "3.6",
         "   transition: transform 200ms 0ms, background-color 200ms;",
         "   transform: translateY(-2.4em) !important;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.widthBasis = c.widthBasis;
        menu.position = c.position;
        menu.items.Resize(c.items);
        const std::string css = Css(menu);
        const std::vector<std::string> label = SplitLines(RuleOf(css, ".$ID$-close "));
        EXPECT_EQ(label.at(6), std::string("   width: ") + c.size + "em;");
        EXPECT_EQ(label.at(7), std::string("   height: ") + c.size + "em;");
        EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-close::after ")).at(6),
                  std::string("   border: ") + c.border + "em solid #000000;");
        const std::vector<std::string> closed =
            SplitLines(RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-close "));
        EXPECT_EQ(closed.at(2), c.transition);
        EXPECT_EQ(closed.at(3), c.transform);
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
    EXPECT_NE(css.find("   font-family: My3.6Font;\r\n"), std::string::npos);
    EXPECT_GT(css.find("$BORDER-WIDTH$"), css.find("input[type=checkbox]:not(:checked) ~ .$ID$-close "));
    EXPECT_NE(css.find("   font-family: \"Icons $BORDER-WIDTH$\";\r\n"), std::string::npos);
}

} // namespace
} // namespace corvane::codegen::testing
