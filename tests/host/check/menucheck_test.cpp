/*
 * Runs CheckMenu on a small menu and compares the lines that FindingLine makes of its findings, in
 * their order. Menu builds the items, one of them with an icon marked as not found, and Sheet
 * builds the rules that give them their widths. Position and the accessible option decide which
 * selectors name the items, so a case's selectors have to match both. The finding about the icon
 * stays the same throughout; what varies is whether a 100em rule counts.
 */
#include "host/check/menucheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::host {
namespace {

ProjectItem Item(const char16_t* text, const char16_t* url, const char16_t* icon = u"")
{
    ProjectItem item;
    item.text = text;
    item.url = url;
    item.icon = icon;
    item.color = 0x202020;
    return item;
}

// Two items whose colours pass; the first has a sub-item that would fail every check of an item.
MenuUnderCheck Menu(const std::string& styleSheet)
{
    MenuUnderCheck menu;
    menu.state.textHoverColor = 0xE0E0E0;
    ProjectItem first = Item(u"A", u"https://example.org/");
    ProjectItem hidden = Item(u"", u"", u"lost");
    hidden.color = 0xF0F0F0;
    // The sub-item has to go in before "first" is copied into the items below. Added later, it
    // would be missing from the menu, and the link number of the second item would shift.
    first.children.push_back(hidden);
    menu.state.items = {first, Item(u"B", u"https://example.org/b", u"gone")};
    // By link number: the sub-item is link 1, the second item link 2.
    menu.iconFound = {true, true, false};
    menu.styleSheet = styleSheet;
    return menu;
}

// Items of 16 px text, 10em and 20em wide.
std::string Sheet(const std::string& firstItem, const std::string& secondItem, const std::string& more)
{
    // 10em and 20em are 160 and 320 px, well within the window, so a finding about width can come
    // only from "more". That part stands last, so that its rules win over the earlier ones for the
    // same selector.
    return ".$ID$\r\n{\r\n   font-size: 16px;\r\n}\r\n"
           ".$ID$-item \r\n{\r\n   font-size: 1em;\r\n}\r\n" +
           firstItem + "\r\n{\r\n   width: 10em;\r\n}\r\n" + secondItem +
           "\r\n{\r\n   width: 20em;\r\n}\r\n" + more;
}

// What the page shows: the top-level items, named by their places, their sizes read from the rules that
// shape the menu on a screen, those inside at-rules as well.
TEST(MenuCheck, ShownItemsAndTheirRulesInsideAtRules)
{
    const std::string nthChild2 = ".$ID$-item:nth-child(2)";
    const std::string nthChild3 = ".$ID$-item:nth-child(3)";
    // Starts at the brace, so that a case can put a single selector or a selector list before it.
    const std::string wide = "{\r\n   width: 100em;\r\n}\r\n";
    const std::string tooWide =
        "the widest item is 100em, 1600 px at the menu's font size, wider than a 1280 px window";
    // The third entry of iconFound, index 2, is link 3 here, as the message counts from 1. If the
    // sub-item were left out of the count, the second item would get index 1, which is true, and
    // this line would vanish.
    const std::string itemFindings =
        "item 2 \"B\" (link 3): the icon font \"Font Awesome\" has no icon \"gone\", so it "
        "would show nothing";
    const struct
    {
        const char* name;
        // At position 0 the two items are children 2 and 3 of the menu, at position 3 children 3
        // and 4. The accessible menu keeps them in a list of their own, where they are children 1
        // and 2.
        std::int32_t position;
        bool accessible;
        std::string styleSheet;
        std::vector<std::string> findings;
    } cases[] = {
        {"flat rules", 0, false, Sheet(nthChild2, nthChild3, ""), {itemFindings}},
        {"a rule in @media",
         0,
         false,
         Sheet(nthChild2, nthChild3,
               "@media (min-width: 40em)\r\n{\r\n" + nthChild3 + "\r\n" + wide + "}\r\n"),
         {tooWide, itemFindings}},
        {"in a selector list inside nested at-rules",
         0,
         false,
         Sheet(nthChild2, nthChild3,
               "@supports (display: flex)\r\n{\r\n@media screen\r\n{\r\n.x, " + nthChild3 + "\r\n" + wide +
                   "}\r\n}\r\n"),
         {tooWide, itemFindings}},
        {"forced colours and print are not the page's screen",
         0,
         false,
         Sheet(nthChild2, nthChild3,
               "@media (forced-colors: active)\r\n{\r\n" + nthChild3 + "\r\n" + wide + "}\r\n" +
                   "@media print\r\n{\r\n" + nthChild3 + "\r\n" + wide + "}\r\n"),
         {itemFindings}},
        {"a bottom corner",
         3,
         false,
         Sheet(nthChild3, ".$ID$-item:nth-child(4)",
               "@media all\r\n{\r\n.$ID$-item:nth-child(4)\r\n" + wide + "}\r\n"),
         {tooWide, itemFindings}},
        {"the accessible menu's list",
         0,
         true,
         Sheet(".$ID$-list > li:nth-child(1) > .$ID$-item", ".$ID$-list > li:nth-child(2) > .$ID$-item",
               "@media (min-width: 40em)\r\n{\r\n.$ID$-list > li:nth-child(2) > .$ID$-item\r\n" + wide +
                   "}\r\n"),
         {tooWide, itemFindings}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh menu, so no position or option carries over to the next.
        MenuUnderCheck menu = Menu(c.styleSheet);
        menu.state.position = c.position;
        menu.options.accessible = c.accessible;
        std::vector<std::string> lines;
        for (const Finding& finding : CheckMenu(menu)) {
            lines.push_back(FindingLine(finding));
        }
        EXPECT_EQ(lines, c.findings);
    }
}

} // namespace
} // namespace corvane::host
