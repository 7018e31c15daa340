// Whole generated documents against files kept byte for byte (CR LF included), so that a stray space,
// a missing line end or a reordered rule shows. Run with CORVANE_UPDATE_GOLDEN=1 to rewrite the files
// after a deliberate change, then read the diff.
#include "codegen/codegen_testing.h"
#include "extension/vantrelextension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace corvane::codegen::testing {
namespace {

using extension::CMenuItem;
using extension::CVantrelExtension;

void ExpectGolden(const sdk::String& generated, const std::string& name)
{
    const std::string path = std::string(CORVANE_TEST_DATA) + "/codegen/" + name;
    const std::string text = Utf8(generated);
    if (std::getenv("CORVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::string expected = ReadBinaryFile(path);
    ASSERT_FALSE(expected.empty()) << path;
    if (text == expected) {
        return;
    }
    // Name the first differing line rather than dumping two whole documents.
    const std::vector<std::string> got = SplitLines(text);
    const std::vector<std::string> want = SplitLines(expected);
    std::size_t line = 0;
    while (line < got.size() && line < want.size() && got[line] == want[line]) {
        ++line;
    }
    ADD_FAILURE() << name << " differs at line " << line + 1
                  << "\n  generated: " << (line < got.size() ? got[line] : "<end>")
                  << "\n  expected:  " << (line < want.size() ? want[line] : "<end>") << "\n  (sizes "
                  << text.size() << " and " << expected.size() << ")";
}

// A bottom-right menu with Material Icons: a file link with a publish folder, a target, an item without
// an icon, a repeated icon and a sub-item that must not show.
void MakeBottomRightMaterialMenu(CVantrelExtension& menu)
{
    menu.position = 3;
    menu.iconFontName = u"Material Icons";
    menu.publishFolders = {u"png|images"};
    menu.items[0].icon = u"access alarm";
    menu.items[0].url = u"file:///srv/pics/logo.png";
    menu.items[0].target = u"_blank";
    menu.items[1].icon = u"arrow forward";
    menu.items[1].url = u"https://example.com/?a=1&b=2";
    menu.items[2].icon.clear();
    menu.items[2].url = u"mailto:menu@example.com";
    menu.items[3].icon = u"access alarm";
    menu.items[4].icon = u"home";
    CMenuItem hidden;
    hidden.text = u"Hidden";
    hidden.url = u"./hidden.html";
    menu.items[0].children.Append(hidden);
}

TEST(GoldenDocuments, DefaultObject)
{
    CVantrelExtension menu;
    ExpectGolden(menu.GetCSS(), "default.css");
    ExpectGolden(menu.GetHtml(u""), "default.html");
}

TEST(GoldenDocuments, BottomRightMaterialIcons)
{
    CVantrelExtension menu;
    MakeBottomRightMaterialMenu(menu);
    ExpectGolden(menu.GetCSS(), "bottomright-material.css");
    ExpectGolden(menu.GetHtml(u""), "bottomright-material.html");
}

// The same menu as an accessible one, with a name of its own for the toggle.
TEST(GoldenDocuments, AccessibleBottomRightMaterialIcons)
{
    CVantrelExtension menu;
    MakeBottomRightMaterialMenu(menu);
    menu.breakpointData = {{u"corvane.accessible", u"1"},
                           {u"corvane.toggleLabel", u"Site menu"},
                           {u"corvane.navLabel", u"Main"}};
    ExpectGolden(menu.GetCSS(), "accessible-bottomright-material.css");
    ExpectGolden(menu.GetHtml(u""), "accessible-bottomright-material.html");
}

} // namespace
} // namespace corvane::codegen::testing
