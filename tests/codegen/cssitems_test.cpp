/*
 * Checks the style rules of the menu's items by setting up a Menu, generating the whole sheet and
 * cutting single rules out of it with RuleOf. Split into lines, a rule has its selector at index
 * 0, the brace at 1 and its first declaration at 2, so the indexes given to at() pin the order of
 * the declarations as well as their text. The nth-child numbers count the checkbox as child 1; the
 * items start at 2 in the top corners (positions 0 and 1) and at 3 in the bottom ones, where the
 * toggle's label comes first.
 */
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

std::string Css(Menu& menu)
{
    return Utf8(menu.GetCSS());
}

// The width lines of the items' first rules, in item order.
std::vector<std::string> Widths(const std::string& css)
{
    std::vector<std::string> widths;
    // The range spans both layouts, 2 to 6 in a top corner and 3 to 7 in a bottom one, and goes
    // far enough to notice a rule beyond the fifth item. A child without a rule is skipped, so a
    // missing item shows as a shorter list.
    for (int child = 2; child <= 8; ++child) {
        const std::string rule = RuleOf(css, ".$ID$-item:nth-child(" + std::to_string(child) + ")");
        if (!rule.empty()) {
            widths.push_back(SplitLines(rule).at(2));
        }
    }
    return widths;
}

TEST(CssItems, StaircaseWidthsAndDarkerHoverColours)
{
    Menu menu;
    const std::string css = Css(menu);
    // Each item is 2.4em narrower than the one before it. The widths fit a basis of 4.8: 4.8 + 5 *
    // 2.4 = 16.8 for the first item, down to 4.8 + 2.4 = 7.2 for the last.
    EXPECT_EQ(Widths(css),
              (std::vector<std::string>{"   width: 16.8em;", "   width: 14.4em;", "   width: 12em;",
                                        "   width: 9.6em;", "   width: 7.2em;"}));
    // A hover colour has three quarters of each channel of the item's own colour: #C0C0C0 is 192
    // per channel and 192 * 3 / 4 = 144 gives #909090, while #949494 gives 148 * 3 / 4 = 111, or
    // #6F6F6F.
    const char* hovers[] = {"#909090", "#6F6F6F", "#606060", "#484848", "#2A2A2A"};
    for (int i = 0; i < 5; ++i) {
        const std::string child = std::to_string(i + 2);
        EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-item:nth-child(" + child + "):hover ")).at(2),
                  std::string("   background-color: ") + hovers[i] + ";");
    }
}

TEST(CssItems, BottomCornersAreNarrowestAtTheTopAndRightCornersEndOnTheLeft)
{
    Menu menu;
    menu.position = 3;
    const std::string css = Css(menu);
    // The label is child 2 in a bottom corner, so no item rule may name that child.
    EXPECT_EQ(RuleOf(css, ".$ID$-item:nth-child(2)"), "");
    EXPECT_EQ(Widths(css),
              (std::vector<std::string>{"   width: 7.2em;", "   width: 9.6em;", "   width: 12em;",
                                        "   width: 14.4em;", "   width: 16.8em;"}));
    // The item's slanted end is a box of no size with 1.2em borders, 2.4em high in all.
    // Transparent left and top borders leave its lower right half in colour, and right: 100% puts
    // it outside the item's left edge. The border shorthand sets all four sides, so it has to come
    // before the two lines that override it.
    EXPECT_EQ(RuleOf(css, ".$ID$-item:nth-child(7)::before "),
              Lines({".$ID$-item:nth-child(7)::before ", "{", "   position: absolute;", "   content: \"\";",
                     "   width: 0;", "   height: 0;", "   right: 100%;", "   top: 0;",
                     "   border: 1.2em solid #383838;", "   border-left: 1.2em solid transparent;",
                     "   border-top: 1.2em solid transparent;", "   transition: border 200ms;", "}"}));
    EXPECT_EQ(
        RuleOf(css, ".$ID$-item:nth-child(7):hover::before "),
        Lines({".$ID$-item:nth-child(7):hover::before ", "{", "   border: 1.2em solid #2A2A2A;",
               "   border-left: 1.2em solid transparent;", "   border-top: 1.2em solid transparent;", "}"}));
    // The first ::after of the whole sheet has to be the toggle's; 11 is the length of the class
    // selector that stands in front of it.
    EXPECT_EQ(css.find("::after"), css.find(".$ID$-close::after ") + 11) << "only the toggle uses ::after";
}

// Each item reaches a pixel towards the toggle, in its own colour and in its hover colour, so that no
// row of page shows between two items, or between an item and the toggle, where they meet at a fraction
// of a pixel.
TEST(CssItems, ItemsCoverTheSeamTowardsTheToggle)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "   box-shadow: 0 1px "},
        {1, "   box-shadow: 0 1px "},
        {2, "   box-shadow: 0 -1px "},
        {3, "   box-shadow: 0 -1px "},
    };
    const char* colours[] = {"#C0C0C0", "#949494", "#808080", "#606060", "#383838"};
    const char* hovers[] = {"#909090", "#6F6F6F", "#606060", "#484848", "#2A2A2A"};
    for (const auto& [position, shadow] : cases) {
        SCOPED_TRACE(position);
        Menu menu;
        menu.position = position;
        const std::string css = Css(menu);
        for (int i = 0; i < 5; ++i) {
            const std::string child = std::to_string((position >= 2 ? 3 : 2) + i);
            // The shadow is the third declaration of an item's base rule but the second of its
            // hover rule, which starts with the background colour and sets no width.
            EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-item:nth-child(" + child + ")")).at(4),
                      std::string(shadow) + colours[i] + ";");
            EXPECT_EQ(SplitLines(RuleOf(css, ".$ID$-item:nth-child(" + child + "):hover ")).at(3),
                      std::string(shadow) + hovers[i] + ";");
        }
    }
}

TEST(CssItems, WidthBasis)
{
    struct Case
    {
        std::u16string basis;
        std::vector<std::string> widths; // steps 5 down to 1
    };
    // A width is the basis plus 2.4 for each step: 3.25 + 5 * 2.4 = 15.25. Text that is no number,
    // like abc, counts as 0. Reading skips the leading space and stops at the comma, so the fifth
    // basis is 4, and 1e1 is read as 10.
    const Case cases[] = {
        {u"5", {"17", "14.6", "12.2", "9.8", "7.4"}},
        {u"3.25", {"15.25", "12.85", "10.45", "8.05", "5.65"}},
        {u"0.005", {"12.01", "9.61", "7.21", "4.81", "2.41"}}, // 2.4050002 in single precision
        {u"abc", {"12", "9.6", "7.2", "4.8", "2.4"}},
        {u" 4,8", {"16", "13.6", "11.2", "8.8", "6.4"}}, // read in the "C" locale whatever the host set
        {u"1e1", {"22", "19.6", "17.2", "14.8", "12.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.basis));
        Menu menu;
        menu.widthBasis = c.basis;
        std::vector<std::string> expected;
        for (const std::string& width : c.widths) {
            expected.push_back("   width: " + width + "em;");
        }
        EXPECT_EQ(Widths(Css(menu)), expected);
    }
}

// The transition lines of the closed-state and open-state rules, in item order.
std::pair<std::vector<std::string>, std::vector<std::string>> StateTransitions(const std::string& css)
{
    std::pair<std::vector<std::string>, std::vector<std::string>> lines;
    // These are the five items of a top corner. The helper does not suit a bottom corner, where
    // child 2 is the label and the last item is child 7.
    for (int child = 2; child <= 6; ++child) {
        const std::string item = ".$ID$-item:nth-child(" + std::to_string(child) + ")";
        // The checkbox is checked while the menu is closed, so the :checked rules hold the closing
        // movement and the :not(:checked) rules the opening one.
        lines.first.push_back(SplitLines(RuleOf(css, "input[type=checkbox]:checked ~ " + item)).at(2));
        lines.second.push_back(SplitLines(RuleOf(css, "input[type=checkbox]:not(:checked) ~ " + item)).at(2));
    }
    return lines;
}

std::vector<std::string> Transitions(int duration, std::initializer_list<int> delays)
{
    std::vector<std::string> lines;
    for (int delay : delays) {
        // The items are hidden, out of the tab order, once they have slid out, and shown as they start
        // to slide in.
        const std::string slide = std::to_string(duration) + "ms " + std::to_string(delay) + "ms";
        lines.push_back("   transition: transform " + slide + ", visibility " + slide +
                        ", background-color 200ms, color 200ms;");
    }
    return lines;
}

TEST(CssItems, StaggeredDelays)
{
    struct Case
    {
        int duration;
        std::initializer_list<int> closing;
        std::initializer_list<int> opening;
    };
    // Neighbours start half a duration apart, in whole milliseconds: 201 gives 100 just as 200
    // does, and 1 gives 0, so that all items move together. Closing starts with the last item and
    // reaches the first after 4 * 100 = 400; opening starts with the first after one step and
    // reaches the last after 5 * 100 = 500.
    const Case cases[] = {
        {200, {400, 300, 200, 100, 0}, {100, 200, 300, 400, 500}},
        {201, {400, 300, 200, 100, 0}, {100, 200, 300, 400, 500}},
        {1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Menu menu;
        menu.duration = c.duration;
        const std::string css = Css(menu);
        const auto [closing, opening] = StateTransitions(css);
        EXPECT_EQ(closing, Transitions(c.duration, c.closing));
        EXPECT_EQ(opening, Transitions(c.duration, c.opening));
    }
    Menu menu;
    const std::string css = Css(menu);
    // A closed item moves out by its own width plus 2.4em, which takes along the slanted end that
    // stands outside its box.
    EXPECT_EQ(
        RuleOf(css, "input[type=checkbox]:checked ~ .$ID$-item:nth-child(2)"),
        Lines({"input[type=checkbox]:checked ~ .$ID$-item:nth-child(2)", "{",
               "   transition: transform 200ms 400ms, visibility 200ms 400ms, background-color 200ms, "
               "color 200ms;",
               "   transform: translateX(calc(-100% - 2.4em)) !important;", "   visibility: hidden;", "}"}));
    // The open rule names visibility in its transition alone: once the :checked rule no longer
    // matches, its hidden value is gone.
    EXPECT_EQ(RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(6)"),
              Lines({"input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(6)", "{",
                     "   transition: transform 200ms 500ms, visibility 200ms 500ms, background-color 200ms, "
                     "color 200ms;",
                     "   transform: translateX(0) !important;", "}"}));
}

TEST(CssItems, NoItemsWriteNoItemRules)
{
    Menu menu;
    menu.items.RemoveAll();
    const std::string css = Css(menu);
    EXPECT_EQ(css.find("nth-child"), std::string::npos);
    // The toggle rules follow the item base rules directly, the last of which is the label's.
    const std::string base = RuleOf(css, ".$ID$-item > span > .label");
    // 14 is the length of the toggle's selector line, 12 characters with the final space and 2 for
    // the line end.
    EXPECT_EQ(css.compare(css.find(base) + base.size(), 14, ".$ID$-close \r\n"), 0);
}

TEST(CssItems, EasingTable)
{
    // The valid numbers run from 0 to 14. Those just outside, -1 and 15, have to give empty text.
    const std::pair<std::int32_t, std::u16string> cases[] = {
        {-1, u""},
        {0, u"linear"},
        {4, u"ease-in-out"},
        {5, u"cubic-bezier(0.680, -0.550, 0.265, 1.550)"},
        {14, u"cubic-bezier(1, 0.68, 0.16, 0.9)"},
        {15, u""},
    };
    for (const auto& [easing, expected] : cases) {
        Menu menu;
        menu.easing = easing;
        EXPECT_EQ(menu.GetEasing(), expected) << easing;
    }
}

} // namespace
} // namespace corvane::codegen::testing
