/*
 * Checks the markup GetHtml writes for the menu: the nav, the checkbox that holds the open or
 * closed state, an anchor for each item, the toggle's label and the closing tag, each on its own
 * line. Some tests compare lines at fixed indexes, others search the whole text, and AnchorOf
 * builds a menu around a single item so that its anchor can be compared with one exact string. The
 * order of the lines matters to the style sheet, which counts the children by nth-child and
 * reaches them from the checkbox with ~, a combinator that selects later siblings.
 */
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

constexpr const char* kToggle = "<label class=\"$ID$-close\" for=\"$ID$-button\"></label>";

std::vector<std::string> HtmlLines(Menu& menu)
{
    // The argument is a word that would stand out in the compared lines if it got into the output.
    return SplitLines(Utf8(menu.GetHtml(u"ignored")));
}

// A menu with one item, so that its anchor is the third line in a top corner.
std::string AnchorOf(const CMenuItem& item, const std::u16string& iconFont = u"Font Awesome")
{
    Menu menu;
    // A new Menu already holds five items, so without this the line at index 2 would belong to one
    // of those.
    menu.items.RemoveAll();
    menu.items.Append(item);
    menu.iconFontName = iconFont;
    return HtmlLines(menu).at(2);
}

CMenuItem Item(std::u16string text, std::u16string url, std::u16string target, std::u16string icon)
{
    CMenuItem item;
    item.text = std::move(text);
    item.url = std::move(url);
    item.target = std::move(target);
    item.icon = std::move(icon);
    return item;
}

TEST(HtmlGenerator, ToggleLabelStandsAfterTheItemsInTopCornersAndBeforeThemInBottomCorners)
{
    for (std::int32_t position : {0, 1, 2, 3}) {
        SCOPED_TRACE(position);
        Menu menu;
        menu.position = position;
        const std::vector<std::string> lines = HtmlLines(menu);
        // The nav, the checkbox, five items, the label and the closing tag make nine lines. ASSERT
        // leaves the test on any other count, because the indexes below would read past the end of
        // a shorter list.
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], "<nav class=\"$ID$\">");
        EXPECT_EQ(lines[1], "<input id=\"$ID$-button\" type=\"checkbox\" checked />");
        const bool bottom = position >= 2;
        // In a top corner the items fill indexes 2 to 6 and the label follows at 7; in a bottom
        // corner the label takes 2 and the items move to 3 to 7.
        EXPECT_EQ(lines[bottom ? 2 : 7], kToggle);
        // rfind with position 0 can match at the very start alone, so this tests how the line
        // begins and leaves the rest of the anchor open.
        EXPECT_EQ(lines[bottom ? 3 : 2].rfind("<a class=\"$ID$-item icon1\"", 0), 0u);
        EXPECT_EQ(lines[8], "</nav>");
    }
}

TEST(HtmlGenerator, NoItemsGiveFourLinesEachEndedByCrLf)
{
    Menu menu;
    menu.items.RemoveAll();
    EXPECT_EQ(Utf8(menu.GetHtml(u"")),
              Lines({"<nav class=\"$ID$\">", "<input id=\"$ID$-button\" type=\"checkbox\" checked />",
                     kToggle, "</nav>"}));
}

TEST(HtmlGenerator, AnchorAttributesAndSpans)
{
    struct Case
    {
        const char* name;
        CMenuItem item;
        const char* anchor;
    };
    // target and title are left out when their value is empty, while href is written even then. In
    // an attribute a double quote becomes an entity, since a bare one would end the value early;
    // in the label, which is element content, it stays as it is.
    const Case cases[] = {
        {"all attributes", Item(u"Home", u"./index.html", u"_blank", u"home"),
         "<a class=\"$ID$-item icon1\" href=\"./index.html\" target=\"_blank\" title=\"Home\"><span>"
         "<i class=\"fa fa-home\" aria-hidden=\"true\"></i><span class=\"label\" "
         "dir=\"auto\">Home</span></span></a>"},
        {"empty text: no title, empty label", Item(u"", u"./a.html", u"", u"home"),
         "<a class=\"$ID$-item icon1\" href=\"./a.html\"><span><i class=\"fa fa-home\" "
         "aria-hidden=\"true\"></i>"
         "<span class=\"label\" dir=\"auto\"></span></span></a>"},
        {"empty url keeps href, no icon", Item(u"Plain", u"", u"", u""),
         "<a class=\"$ID$-item icon1\" href=\"\" title=\"Plain\"><span><span class=\"label\" "
         "dir=\"auto\">Plain</span>"
         "</span></a>"},
        {"markup in the text stays verbatim in the label", Item(u"<b>A & B</b>", u"./a.html", u"", u""),
         "<a class=\"$ID$-item icon1\" href=\"./a.html\" title=\"<b>A & B</b>\"><span>"
         "<span class=\"label\" dir=\"auto\"><b>A & B</b></span></span></a>"},
        {"double quotes in attribute values", Item(u"Say \"hi\"", u"./a.html?q=\"x\"", u"\"top\"", u""),
         "<a class=\"$ID$-item icon1\" href=\"./a.html?q=&quot;x&quot;\" target=\"&quot;top&quot;\" "
         "title=\"Say &quot;hi&quot;\"><span><span class=\"label\" dir=\"auto\">Say "
         "\"hi\"</span></span></a>"},
        {"Font Awesome icon name as stored", Item(u"A", u"", u"", u"arrow right"),
         "<a class=\"$ID$-item icon1\" href=\"\" title=\"A\"><span><i class=\"fa fa-arrow right\" "
         "aria-hidden=\"true\"></i>"
         "<span class=\"label\" dir=\"auto\">A</span></span></a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnchorOf(c.item), c.anchor);
    }
}

TEST(HtmlGenerator, OtherIconFontsUseTheIconClassName)
{
    // Outside Font Awesome the class is the icon's name with spaces and dots turned into hyphens,
    // without the fa prefix. The style sheet's content rules have to form their selectors the same
    // way, or the glyph would not show.
    EXPECT_EQ(AnchorOf(Item(u"A", u"", u"", u"arrow right.alt"), u"Material Icons"),
              "<a class=\"$ID$-item icon1\" href=\"\" title=\"A\"><span><i class=\"arrow-right-alt\" "
              "aria-hidden=\"true\"></i>"
              "<span class=\"label\" dir=\"auto\">A</span></span></a>");
}

TEST(HtmlGenerator, QuoteInAnIconNameStaysInsideTheClass)
{
    // With the quotes written as entities, the rest of the name stays part of the class value
    // instead of starting an attribute of its own. The two fonts differ in the space, which Font
    // Awesome keeps and the other font turns into a hyphen.
    const CMenuItem item = Item(u"A", u"", u"", u"x\" onmouseover=\"run()");
    EXPECT_EQ(AnchorOf(item), "<a class=\"$ID$-item icon1\" href=\"\" title=\"A\"><span>"
                              "<i class=\"fa fa-x&quot; onmouseover=&quot;run()\" aria-hidden=\"true\"></i>"
                              "<span class=\"label\" dir=\"auto\">A</span></span></a>");
    EXPECT_EQ(AnchorOf(item, u"Material Icons"),
              "<a class=\"$ID$-item icon1\" href=\"\" title=\"A\"><span>"
              "<i class=\"x&quot;-onmouseover=&quot;run()\" aria-hidden=\"true\"></i>"
              "<span class=\"label\" dir=\"auto\">A</span></span></a>");
}

TEST(HtmlGenerator, InlineSvgIconsReplaceTheIconElement)
{
    Menu menu;
    menu.inlineSvgIcons = 1;
    // The second item loses its icon to show that an item without one gets no svg element in this
    // mode, just its label.
    menu.items[1].icon.clear();
    const std::string html = Utf8(menu.GetHtml(u""));
    EXPECT_EQ(html.find("<i "), std::string::npos);
    // Hidden from screen readers, which get the link's text alone.
    std::string svg = Utf8(menu.GetIconSVG(u"envelope", u"$ID$-icon"));
    // 4 is the offset just behind the svg tag's name, so the attribute has to be the first one in
    // the opening tag.
    svg.insert(4, " aria-hidden=\"true\"");
    const std::string first = "<a class=\"$ID$-item icon1\" href=\"\" title=\"Email\"><span>" + svg +
                              "<span class=\"label\" dir=\"auto\">Email</span></span></a>\r\n";
    EXPECT_NE(html.find(first), std::string::npos);
    EXPECT_NE(html.find("<span><span class=\"label\" dir=\"auto\">Facebook</span>"), std::string::npos);
}

TEST(HtmlGenerator, ItemsAreNumberedAndSubItemsNeverWritten)
{
    Menu menu;
    CMenuItem child = Item(u"Child", u"./child.html", u"", u"");
    menu.items[0].children.Append(child);
    const std::string html = Utf8(menu.GetHtml(u""));
    EXPECT_EQ(html.find("Child"), std::string::npos);
    for (int n = 1; n <= 5; ++n) {
        // The closing quote in the searched text keeps icon1 from matching a longer number such as
        // icon10.
        EXPECT_NE(html.find("class=\"$ID$-item icon" + std::to_string(n) + "\""), std::string::npos) << n;
    }
}

} // namespace
} // namespace corvane::codegen::testing
