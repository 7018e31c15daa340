#include "codegen_testing.h"

#include "sdk/asciitext.h"
#include "sdk/stylenumbers.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

// The menu is not const because GetCSS is not: its icon library is built from the menu's own
// members, the glyph cache among them.
std::string Css(Menu& menu)
{
    return Utf8(menu.GetCSS());
}

TEST(CssContainer, CornersPlaceTheContainerAndTheHiddenItems)
{
    struct Case
    {
        std::int32_t position;
        const char* horizontal;
        const char* vertical;
        const char* align;
        const char* hidden;
        const char* triangleRoom;
        const char* seamRoom;
        const char* seamScroll;
    };
    const Case cases[] = {
        {0, "   left: 0;", "   top: 0;", "   align-items: flex-start;",
         "   transform: translateX(calc(-100% - 2.4em));", "   padding-right: 3.36em;",
         "   padding-bottom: 1px;", "   scroll-padding-bottom: 1px;"},
        {1, "   right: 0;", "   top: 0;", "   align-items: flex-end;",
         "   transform: translateX(calc(100% + 2.4em));", "   padding-left: 3.36em;",
         "   padding-bottom: 1px;", "   scroll-padding-bottom: 1px;"},
        {2, "   left: 0;", "   bottom: 0;", "   align-items: flex-start;",
         "   transform: translateX(calc(-100% - 2.4em));", "   padding-right: 3.36em;",
         "   padding-top: 1px;", "   scroll-padding-top: 1px;"},
        {3, "   right: 0;", "   bottom: 0;", "   align-items: flex-end;",
         "   transform: translateX(calc(100% + 2.4em));", "   padding-left: 3.36em;", "   padding-top: 1px;",
         "   scroll-padding-top: 1px;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Menu menu;
        menu.position = c.position;
        const std::vector<std::string> container = SplitLines(RuleOf(Css(menu), ".$ID$"));
        ASSERT_EQ(container.size(), 24u);
        EXPECT_EQ(container[3], c.horizontal);
        EXPECT_EQ(container[4], c.vertical);
        EXPECT_EQ(container[7], c.align);
        // A right-to-left page would mirror the column; the box itself lets the pointer through.
        EXPECT_EQ(container[13], "   direction: ltr;");
        EXPECT_EQ(container[14], "   pointer-events: none;");
        // The column keeps its items' triangle ends beside them, and scrolls within the window's width
        // and the height the toggle leaves, in whole items of 2.4em in their 1.4em, and a pixel for the
        // items' seam with the toggle.
        EXPECT_EQ(std::vector<std::string>(container.begin() + 15, container.end() - 1),
                  (std::vector<std::string>{c.triangleRoom, c.seamRoom, c.seamScroll, "   max-width: 100%;",
                                            "   max-height: calc(max(round(down, calc(100dvh - 10.08em), "
                                            "3.36em), min(calc(100dvh - 10.08em), 3.36em)) + 1px);",
                                            "   overflow-x: hidden;", "   overflow-y: auto;",
                                            "   overscroll-behavior: contain;"}));
        EXPECT_EQ(SplitLines(RuleOf(Css(menu), ".$ID$-item ")).at(9), c.hidden);
    }
}

// Items keep their 2.4em whatever the engine does with the line height and whatever the text, stay inside
// a narrow window, and end a text too long for them in an ellipsis.
TEST(CssContainer, ItemsKeepTheirHeightAndWidthWhateverTheText)
{
    Menu menu;
    const std::string css = Css(menu);
    const std::vector<std::string> base = SplitLines(RuleOf(css, ".$ID$-item "));
    ASSERT_EQ(base.size(), 15u);
    EXPECT_EQ(
        std::vector<std::string>(base.begin() + 11, base.end() - 1),
        (std::vector<std::string>{"   height: 2.4em;", "   max-width: 100%;", "   white-space: nowrap;"}));
    EXPECT_EQ(RuleOf(css, ".$ID$-item > span"),
              Lines({".$ID$-item > span", "{", "   overflow: hidden;", "   text-overflow: ellipsis;", "}"}));
}

TEST(CssContainer, ZIndexIsTheLeadingInteger)
{
    struct Case
    {
        std::u16string zIndex;
        const char* line; // nullptr: no z-index line at all
    };
    const Case cases[] = {
        {u"999", "   z-index: 999;"},
        {u"abc", "   z-index: 0;"},
        {u"12px", "   z-index: 12;"},
        {u"  -5", "   z-index: -5;"},
        {u"+7", "   z-index: 7;"},
        {u"", nullptr},
        {u"99999999999", "   z-index: 2147483647;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.zIndex));
        Menu menu;
        menu.zIndex = c.zIndex;
        const std::vector<std::string> container = SplitLines(RuleOf(Css(menu), ".$ID$"));
        if (c.line == nullptr) {
            EXPECT_EQ(container.size(), 23u);
            EXPECT_EQ(container.at(8), "   font-family: Arial, sans-serif;");
        } else {
            EXPECT_EQ(container.at(8), c.line);
        }
    }
}

// The dialogs and check take a z-index as usable exactly when the page gets the number it says, and
// every text they refuse reaches the page as another number.
TEST(CssContainer, AUsableZIndexIsTheNumberThePageGets)
{
    for (const std::u16string zIndex : {u"-2147483648", u"2147483647", u"2147483648", u"12\n", u" 12", u"+5",
                                        u"007", u"auto", u"12px", u"  ", u"\u00A012", u"-"}) {
        SCOPED_TRACE(Utf8(zIndex));
        Menu menu;
        menu.zIndex = zIndex;
        const std::string line = SplitLines(RuleOf(Css(menu), ".$ID$")).at(8);
        const std::optional<std::int32_t> number = sdk::ReadWholeNumber(zIndex);
        EXPECT_EQ(sdk::IsUsableZIndex(zIndex), number.has_value());
        const std::string trimmed = Utf8(std::u16string(sdk::TrimWhiteSpace(zIndex)));
        if (number) {
            EXPECT_EQ(line, "   z-index: " + std::to_string(*number) + ";");
        } else {
            EXPECT_NE(line, "   z-index: " + trimmed + ";");
        }
    }
}

TEST(CssContainer, FontSizeFollowsThePixelTableScaledByOneOverOnePointFour)
{
    // Each value is a whole number of pixels divided by 1.4, with at most two decimals: 12 points
    // stand for 16px, and 16 / 1.4 gives 11.43, while 16 points stand for 21px, exactly 15. The
    // sizes 0 and 97 still give a usable line, from 8px and 12px.
    const std::pair<std::int32_t, const char*> cases[] = {
        {12, "   font-size: 11.43px;"}, {7, "   font-size: 6.43px;"},  {8, "   font-size: 7.86px;"},
        {10, "   font-size: 9.29px;"},  {16, "   font-size: 15px;"},   {72, "   font-size: 68.57px;"},
        {0, "   font-size: 5.71px;"},   {97, "   font-size: 8.57px;"},
    };
    for (const auto& [points, line] : cases) {
        SCOPED_TRACE(points);
        Menu menu;
        menu.fontSize = points;
        EXPECT_EQ(SplitLines(RuleOf(Css(menu), ".$ID$")).at(12), line);
    }
}

TEST(CssContainer, FontFamilyStyleAndAlignment)
{
    struct Case
    {
        std::int32_t fontStyle;
        std::int32_t textAlign;
        const char* weight;
        const char* style;
        const char* justify;
    };
    // In fontStyle 1 adds italic and 2 adds bold, so 3 is both. The textAlign value 7 matches none
    // of the alignments 0 to 2 and falls back to the start.
    const Case cases[] = {
        {0, 0, "   font-weight: normal;", "   font-style: normal;", "   justify-content: flex-start;"},
        {1, 1, "   font-weight: normal;", "   font-style: italic;", "   justify-content: center;"},
        {2, 2, "   font-weight: bold;", "   font-style: normal;", "   justify-content: flex-end;"},
        {3, 7, "   font-weight: bold;", "   font-style: italic;", "   justify-content: flex-start;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontStyle);
        Menu menu;
        menu.fontStyle = c.fontStyle;
        menu.textAlign = c.textAlign;
        menu.fontName = u"Times New Roman";
        // Zero does not remove the transition line; it is written with 0ms, as checked at index
        // 10.
        menu.hoverTransition = 0;
        const std::string css = Css(menu);
        const std::vector<std::string> container = SplitLines(RuleOf(css, ".$ID$"));
        EXPECT_EQ(container.at(9), "   font-family: Times New Roman, sans-serif;");
        EXPECT_EQ(container.at(10), c.weight);
        EXPECT_EQ(container.at(11), c.style);
        const std::vector<std::string> base = SplitLines(RuleOf(css, ".$ID$-item "));
        EXPECT_EQ(base.at(4), c.justify);
        // The items' own weight: light, or bold where the container is, so that bold shows.
        EXPECT_EQ(base.at(6), c.fontStyle >= 2 ? "   font-weight: bold;" : "   font-weight: 300;");
        EXPECT_EQ(base.at(10), "   transition: background-color 0ms, color 0ms;");
    }
}

// Where the font is missing the text falls back to a sans-serif face, not to the browser's own last
// resort (a serif one in Firefox); a generic family needs no fallback.
TEST(CssContainer, FontNamesThatAreNoIdentifiersAreQuotedAndFallBackToSansSerif)
{
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Arial", "   font-family: Arial, sans-serif;"},
        {u"Font 3D", "   font-family: \"Font 3D\", sans-serif;"},
        {u"x;} body { color: red } .y {", "   font-family: \"x;} body { color: red } .y {\", sans-serif;"},
        {u"inherit", "   font-family: \"inherit\", sans-serif;"},
        {u"", "   font-family: \"\", sans-serif;"},
        {u"serif", "   font-family: serif;"},
        {u"Monospace", "   font-family: Monospace;"},
        {u"sans-serif", "   font-family: sans-serif;"},
        {u"serif bold", "   font-family: \"serif bold\", sans-serif;"},
    };
    for (const auto& [name, line] : cases) {
        Menu menu;
        menu.fontName = name;
        EXPECT_EQ(SplitLines(RuleOf(Css(menu), ".$ID$")).at(9), line);
    }
}

} // namespace
} // namespace corvane::codegen::testing
