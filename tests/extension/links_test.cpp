/*
 * Checks how the menu numbers the links of its item tree, how it reads and writes them by number,
 * and how it turns file links into the addresses a page uses. MakeTree builds one nested tree
 * whose URLs name each item's place, so that a wrong number shows as a wrong name. The same
 * depth-first numbering serves GetURL, SetURL and GetMenuItem, while GetRealURL takes a URL
 * itself. The last test covers the site structure, which each call replaces as a whole.
 */
#include "extension/vantrelextension.h"
#include "sdk/textcodec.h"

#include <gtest/gtest.h>

namespace corvane::extension {
namespace {

CMenuItem Linked(const char16_t* url)
{
    CMenuItem item;
    item.url = url;
    return item;
}

// A (A1 (A1a), A2), B: the links are numbered in depth-first pre-order.
void MakeTree(CVantrelExtension& menu)
{
    CMenuItem a1 = Linked(u"A1");
    a1.children.Append(Linked(u"A1a"));
    CMenuItem a = Linked(u"A");
    a.children.Append(a1);
    a.children.Append(Linked(u"A2"));
    // A default object has five items of its own; left in place they would take the numbers 0 to 4
    // from this tree.
    menu.items.RemoveAll();
    menu.items.Append(a);
    menu.items.Append(Linked(u"B"));
}

TEST(Links, DefaultObjectHasFiveEmptyLinks)
{
    CVantrelExtension menu;
    EXPECT_EQ(menu.GetURLCount(), 5);
    // -1 and 5 lie just outside the valid range 0 to 4. They give the same empty text as an item
    // without a link, so a bad number raises no error.
    for (std::int32_t index : {-1, 0, 4, 5}) {
        EXPECT_EQ(menu.GetURL(index), u"") << index;
    }
    menu.SetURL(2, u"./a.html");
    EXPECT_EQ(menu.items[2].url, u"./a.html");
    EXPECT_EQ(menu.GetURL(2), u"./a.html");
    menu.SetURL(5, u"./b.html");
    menu.SetURL(-1, u"./b.html");
    for (const CMenuItem& item : menu.items) {
        EXPECT_NE(item.url, u"./b.html");
    }
}

TEST(Links, NumberedDepthFirstInPreOrder)
{
    CVantrelExtension menu;
    MakeTree(menu);
    EXPECT_EQ(menu.GetURLCount(), 5);
    // The count covers the descendants without the item itself: A has A1, A1a and A2, which makes
    // 3.
    EXPECT_EQ(menu.GetURLCountMenu(menu.items[0]), 3);
    EXPECT_EQ(menu.GetURLCountMenu(menu.items[1]), 0);
    const char16_t* order[] = {u"A", u"A1", u"A1a", u"A2", u"B"};
    for (std::int32_t index = 0; index < 5; ++index) {
        EXPECT_EQ(menu.GetURL(index), order[index]) << index;
    }
    EXPECT_EQ(menu.GetURL(5), u"");

    menu.SetURL(2, u"./deep.html");
    EXPECT_EQ(menu.items[0].children[0].children[0].url, u"./deep.html");
    menu.SetURL(3, u"./second.html");
    EXPECT_EQ(menu.items[0].children[1].url, u"./second.html");

    // A search that finds nothing leaves the counter at the number of the last item visited.
    std::int32_t counter = -1;
    EXPECT_EQ(menu.GetMenuItem(7, counter, nullptr), nullptr);
    EXPECT_EQ(counter, 4);
    // Within a sub-tree the numbers continue from the counter given.
    counter = 0;
    // A stands for the 0 passed in and is not counted again: A1 becomes 1 and A1a becomes 2.
    EXPECT_EQ(menu.GetMenuItem(2, counter, &menu.items[0]), &menu.items[0].children[0].children[0]);
}

TEST(Links, RealUrlOfFileLinks)
{
    struct Case
    {
        const char16_t* url;
        bool withTable;
        const char16_t* expected;
    };
    // The last slash or backslash after the scheme starts the file name. The scheme matches in
    // lower case only, the extension in either case, and text in front of the scheme stays in
    // front of the result.
    const Case cases[] = {
        {u"file://C:\\My Files\\logo.png", true, u"./images/logo.png"},
        {u"file://C:\\My Files\\logo.png", false, u"./logo.png"},
        {u"file://C:\\My Files\\My Logo.PNG", true, u"./images/My Logo.PNG"},
        {u"file:///srv/pics/logo.png", true, u"./images/logo.png"},
        {u"file://C:\\pics/logo.png", true, u"./images/logo.png"},
        // The two slashes of the scheme never count as the separator.
        {u"file://logo.png", true, u"file://logo.png"},
        {u"file:///logo.png", true, u"./images/logo.png"},
        {u"https://example.com/a\\b/logo.png", true, u"https://example.com/a\\b/logo.png"},
        {u"FILE://C:\\a\\logo.png", true, u"FILE://C:\\a\\logo.png"},
        {u"mailto:a@example.com", true, u"mailto:a@example.com"},
        {u"", true, u""},
        {u"go?file://C:\\a\\logo.png", true, u"go?./images/logo.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sdk::ToUtf8(c.url));
        CVantrelExtension menu;
        if (c.withTable) {
            menu.publishFolders = {u"png|images"};
        }
        EXPECT_EQ(menu.GetRealURL(c.url), c.expected);
    }
}

TEST(Links, SiteStructureIsKeptParsedAndReplacedByTheNext)
{
    CVantrelExtension menu;
    {
        // The host's text is gone once the call returns; the parsed tree must not depend on it.
        std::u16string xml = u"<site><folder name=\"Docs\"><page name=\"Home\" url=\"./index.html\" "
                             u"current_page=\"true\"/></folder></site>";
        menu.SetSiteStructure(xml);
        // Overwriting the buffer makes a tree that still points into it show x's instead of
        // leftover text that happens to be right.
        xml.assign(xml.size(), u'x');
    }
    const sdk::XmlNode* folder = menu.siteStructure.GetRoot()->GetFirstChild();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(std::u16string(folder->name), u"folder");
    EXPECT_EQ(sdk::XmlDocument::GetAttribute(folder, u"name"), u"Docs");
    const sdk::XmlNode* page = folder->GetFirstChild();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sdk::XmlDocument::GetAttribute(page, u"url"), u"./index.html");
    EXPECT_EQ(sdk::XmlDocument::GetAttribute(page, u"current_page"), u"true");

    menu.SetSiteStructure(u"<site><page name=\"Other\" url=\"./other.html\"/></site>");
    const sdk::XmlNode* other = menu.siteStructure.GetRoot()->GetFirstChild();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(sdk::XmlDocument::GetAttribute(other, u"name"), u"Other");
    EXPECT_EQ(other->GetNextSibling(), nullptr);

    // Empty text still leaves a root, which the next line uses without a null check.
    menu.SetSiteStructure(u"");
    EXPECT_EQ(menu.siteStructure.GetRoot()->GetFirstChild(), nullptr);
}

} // namespace
} // namespace corvane::extension
