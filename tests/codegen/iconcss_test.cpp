/*
 * Checks the part of the style sheet that dresses the icons. Font Awesome needs just a size rule,
 * another icon font also gets its font rule and a content rule for each distinct icon, and inline
 * SVG gets fill and box rules instead. IconBlock cuts this part out between the open-state toggle
 * rule and the pointer rules, so a comparison of the whole block notices a rule too many as well
 * as a missing one.
 */
#include "codegen_testing.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

// Everything GetCSS writes after the open-state toggle rule.
std::string IconBlock(Menu& menu)
{
    const std::string css = Utf8(menu.GetCSS());
    const std::string open = RuleOf(css, "input[type=checkbox]:not(:checked) ~ .$ID$-close ");
    // The end is searched from here on, so that an earlier match cannot cut the block short. When
    // no icon rules are written, the two ends meet and the block is empty.
    const std::size_t start = css.find(open) + open.size();
    // The pointer's rules follow the icon rules.
    return css.substr(start, css.find(".$ID$-item\r\n{\r\n   pointer-events", start) - start);
}

std::string SizeRule(const char* pixels, const char* width)
{
    return Lines({".$ID$ i", "{", std::string("   font-size: ") + pixels + "px;", "   margin-right: 0.5em;",
                  "   text-align: center;", "   vertical-align: middle;",
                  std::string("   width: ") + width + "px;", "}"});
}

std::string InlineRules(const char* pixels)
{
    // The icon's box is a square, so one number serves as width, height and line height.
    const std::string p = pixels;
    return Lines({".$ID$-icon", "{", "   fill: #FFFFFF;", "   font-size: 0;", "   margin-right: 0.5em;",
                  "   overflow: visible;", "   width: " + p + "px;", "   height: " + p + "px;",
                  "   line-height: " + p + "px;", "   vertical-align: middle;", "}",
                  ".$ID$ a:hover .$ID$-icon", "{", "   fill: #C8C8C8;", "}", ".$ID$ > .active .$ID$-icon",
                  "{", "   fill: #C8C8C8;", "}"});
}

TEST(IconCss, FontAwesomeAndInlineSvgModes)
{
    struct Case
    {
        const char* name;
        std::int32_t points;
        std::int32_t inlineSvg;
        std::string block;
    };
    // Points become pixels at 4 to 3: 12 * 4 / 3 = 16, and 7 * 4 / 3 = 9.33, written as 9.3. The
    // width of the size rule is a whole number in both cases, 18 and 11.
    const Case cases[] = {
        {"Font Awesome at 12 points: only the size rule", 12, 0, SizeRule("16", "18")},
        {"Font Awesome at 7 points keeps the fraction", 7, 0, SizeRule("9.3", "11")},
        {"inline SVG at 12 points", 12, 1, InlineRules("16")},
        {"inline SVG at 7 points", 7, 1, InlineRules("9.3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.fontSize = c.points;
        menu.inlineSvgIcons = c.inlineSvg;
        EXPECT_EQ(IconBlock(menu), c.block);
    }
}

TEST(IconCss, NoIconsNoRulesInAnyMode)
{
    for (std::int32_t inlineSvg : {0, 1}) {
        Menu menu;
        menu.inlineSvgIcons = inlineSvg;
        // With inline SVG off, this font would add its font rule as soon as one item had an icon,
        // so the empty block shows that this rule too depends on an icon being there.
        menu.iconFontName = u"Material Icons";
        for (auto& item : menu.items) {
            item.icon.clear();
        }
        // Icons of sub-items are not collected.
        menu.items[0].children.Resize(1);
        menu.items[0].children[0].icon = u"home";
        EXPECT_EQ(IconBlock(menu), "") << inlineSvg;
        menu.items.RemoveAll();
        EXPECT_EQ(IconBlock(menu), "") << inlineSvg;
        // The direct call covers an empty list of icons without the step that collects them from
        // the items.
        EXPECT_EQ(menu.GetIconCSS({}, 12, 0), u"");
    }
}

TEST(IconCss, OtherIconFontsGetTheFontRuleAndOneContentRulePerDistinctIcon)
{
    Menu menu;
    menu.iconFontName = u"Material Icons";
    menu.items.Resize(5);
    // Five items with four distinct names. The rules follow the order of first use, and the space
    // becomes a hyphen so that the selector matches the class in the markup.
    const char16_t* icons[] = {u"access alarm", u"Home", u"access alarm", u"home", u"no such icon"};
    for (std::size_t i = 0; i < 5; ++i) {
        menu.items[i].icon = icons[i];
    }
    const std::string expected =
        SizeRule("16", "18") +
        Lines({".$ID$ i", "{", "   position: relative;", "   left: 0;", "   top: 0;",
               "   display: inline-block;", "   font-family: \"Material Icons\";", "   font-style: normal;",
               "   font-weight: normal;", "   line-height: 1;", "}",
               // Repeated names give one rule; names differing in case give two; a name the map does not
               // hold shows nothing, and the rules after it stay whole.
               ".$ID$ .access-alarm:before", "{", "   content: \"\\e190\";", "}", ".$ID$ .Home:before", "{",
               "   content: \"\";", "}", ".$ID$ .home:before", "{", "   content: \"\\e88a\";", "}",
               ".$ID$ .no-such-icon:before", "{", "   content: \"\";", "}"});
    EXPECT_EQ(IconBlock(menu), expected);
}

// The content rule of every kind of glyph code a map file may hold, and the font name in its quotes.
TEST(IconCss, ContentRulesFromEveryKindOfGlyphCode)
{
    // A library of its own lets the test choose the codes. The font's name is also the name of its
    // folder, so the quotes and the tag in it go through the path lookup as well as into the style
    // sheet.
    test::FontLibrary library;
    library.Write(
        "Odd \"Icons\"</style>/map.json",
        R"({"icons": {"e190": {"n": "hex"}, "E88A": {"n": "upper"}, "4": {"n": "digit"},)"
        R"( "a": {"n": "letter"}, "<": {"n": "less"}, "0xE190": {"n": "prefixed"},)"
        R"( "e19z": {"n": "trailing"}, "": {"n": "empty"}, "f101": {"n": "twice"}, "f102": {"n": "twice"}}})");
    Menu menu;
    menu.iconFontName = u"Odd \"Icons\"</style>";
    menu.fontLibraryFolder = library.Text();
    // Four hex digits become a CSS escape in their own letter case. A single character stands for
    // itself, so 4 and a are not read as code points. 0xE190 loses its prefix and comes out in
    // small letters; e19z is read up to the z, as e19, and padded to four digits. An empty code
    // and an unknown name both give empty content, and of two entries with one name the first
    // counts.
    const struct
    {
        const char16_t* icon;
        const char* content;
    } cases[] = {
        {u"hex", "   content: \"\\e190\";"},      {u"upper", "   content: \"\\E88A\";"},
        {u"digit", "   content: \"4\";"},         {u"letter", "   content: \"a\";"},
        {u"less", "   content: \"\\3c \";"},      {u"prefixed", "   content: \"\\e190\";"},
        {u"trailing", "   content: \"\\0e19\";"}, {u"empty", "   content: \"\";"},
        {u"twice", "   content: \"\\f101\";"},    {u"missing", "   content: \"\";"},
    };
    menu.items.RemoveAll();
    for (const auto& c : cases) {
        CMenuItem item;
        item.icon = c.icon;
        menu.items.Append(item);
    }
    const std::string block = IconBlock(menu);
    // A quote in the name gets a backslash, and the less-than sign is written as the escape 3c, so
    // that the name cannot close a style element around the sheet. The space behind 3c ends the
    // escape and is not part of the name.
    EXPECT_NE(block.find("   font-family: \"Odd \\\"Icons\\\"\\3c /style>\";\r\n"), std::string::npos)
        << block;
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.icon));
        // These icon names hold no space or dot, so each can stand in the selector as it is.
        EXPECT_EQ(SplitLines(RuleOf(block, ".$ID$ ." + Utf8(c.icon) + ":before")).at(2), c.content);
    }
}

// Glyphicons Halflings lists some code points twice; each name still gets one code.
TEST(IconCss, NameListedTwiceTakesItsFirstEntry)
{
    Menu menu;
    menu.iconFontName = u"Glyphicons Halflings";
    menu.items.Resize(1);
    menu.items[0].icon = u"00a5";
    EXPECT_EQ(SplitLines(RuleOf(IconBlock(menu), ".$ID$ .00a5:before")).at(2), "   content: \"\\00a5\";");
}

} // namespace
} // namespace corvane::codegen::testing
