/*
 * Checks how the generated style sheet is tied to one menu by its id, first on short sheets
 * written by hand and then on whole generated menus. The small cases pass through ScopeToMenuId
 * and are compared as complete text. The large ones generate the same menu plain and then
 * isolated, strip the added id from the isolated sheet and expect the plain sheet back, so that a
 * rule lost, added or altered on the way shows. The markup goes through the same comparison.
 */
#include "codegen/cssisolation.h"
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

// ScopeToMenuId changes its argument in place, so the sheet is converted to an SDK string first
// and read back afterwards.
std::string Scoped(std::string_view css)
{
    sdk::String text = sdk::FromUtf8(std::string(css));
    ScopeToMenuId(text);
    return Utf8(text);
}

// The menu's id goes in front of every selector of a list, joined to the menu's own class and as an
// ancestor of anything else; declarations, braces and at-rules stay as they are.
TEST(CssIsolation, ScopesEverySelectorByTheMenuId)
{
    // Whether a space follows the id decides what is matched. The nav element carries both id and
    // class, so ".$ID$" becomes "#$ID$.$ID$" without one. ".$ID$-close" starts with the same five
    // characters but is a class of an element inside, so it needs the space.
    const struct
    {
        const char* name;
        std::string css;
        std::string scoped;
    } cases[] = {
        {"the menu itself", Lines({".$ID$", "{", "   color: red;", "}"}),
         Lines({"#$ID$.$ID$", "{", "   color: red;", "}"})},
        {"a list, the trailing space kept", Lines({".$ID$, .$ID$ *, .$ID$-item ", "{", "}"}),
         Lines({"#$ID$.$ID$, #$ID$.$ID$ *, #$ID$ .$ID$-item ", "{", "}"})},
        {"a class that only starts like the menu's", Lines({".$ID$-close:hover::after", "{", "}"}),
         Lines({"#$ID$ .$ID$-close:hover::after", "{", "}"})},
        {"the checkbox's state", Lines({"input[type=checkbox]:checked ~ .$ID$-item:nth-child(2)", "{", "}"}),
         Lines({"#$ID$ input[type=checkbox]:checked ~ .$ID$-item:nth-child(2)", "{", "}"})},
        {"commas inside parentheses",
         Lines({".$ID$ :where(a, span)::before, #$ID$-button:focus-visible", "{", "}"}),
         Lines({"#$ID$.$ID$ :where(a, span)::before, #$ID$ #$ID$-button:focus-visible", "{", "}"})},
        {"inside a media rule",
         Lines({"@media print", "{", ".$ID$", "{", "   display: none !important;", "}", "}"}),
         Lines({"@media print", "{", "#$ID$.$ID$", "{", "   display: none !important;", "}", "}"})},
        // Keyframe selectors are no element selectors: the rules after the block are scoped again.
        {"keyframes",
         Lines({"@keyframes $ID$-slide-in", "{", "from", "{", "   opacity: 0;", "}", "}", ".$ID$", "{", "}"}),
         Lines({"@keyframes $ID$-slide-in", "{", "from", "{", "   opacity: 0;", "}", "}", "#$ID$.$ID$", "{",
                "}"})},
        {"keyframes inside a media rule",
         Lines({"@media screen", "{", "@keyframes k", "{", "to", "{", "}", "}", ".$ID$-item", "{", "}", "}"}),
         Lines({"@media screen", "{", "@keyframes k", "{", "to", "{", "}", "}", "#$ID$ .$ID$-item", "{", "}",
                "}"})},
        {"content holding a comma and a brace", Lines({".$ID$ .x:before", "{", "   content: \"a, {\";", "}"}),
         Lines({"#$ID$.$ID$ .x:before", "{", "   content: \"a, {\";", "}"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scoped(c.css), c.scoped) << c.name;
    }
}

// The isolated style sheet is the plain one behind the reset, each rule scoped and otherwise unchanged,
// in every form of the menu; the markup differs only by the nav element's id.
TEST(CssIsolation, KeepsEveryRuleOfThePlainMenu)
{
    // Each row changes what the sheet contains: the accessible rules, the way icons are drawn, the
    // icon font and the corner.
    const struct
    {
        const char* name;
        bool accessible;
        std::int32_t inlineSvgIcons;
        const char16_t* iconFont;
        std::int32_t position;
    } cases[] = {
        {"default", false, 0, u"Font Awesome", 0},
        {"accessible bottom-right", true, 0, u"Font Awesome", 3},
        {"inline icons", false, 1, u"Font Awesome", 1},
        {"another icon font", true, 0, u"Material Icons", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.accessible = c.accessible;
        menu.inlineSvgIcons = c.inlineSvgIcons;
        menu.iconFontName = c.iconFont;
        menu.position = c.position;
        // The same object gives both versions, so the plain output has to be taken before isolated
        // is set.
        const std::string plainCss = Utf8(menu.GetCSS());
        const std::string plainHtml = Utf8(menu.GetHtml(u""));
        menu.isolated = true;

        std::string css = Utf8(menu.GetCSS());
        // The reset has two parts: "all: initial" on the menu itself, which must be the very first
        // rule, and "all: revert" somewhere behind it. Searching backwards from position 0 matches
        // at the start of the text and nowhere else.
        const std::size_t reset = css.find("\r\n{\r\n   all: revert;\r\n}\r\n");
        ASSERT_EQ(css.rfind(Lines({"#$ID$.$ID$", "{", "   all: initial;", "}"}), 0), 0u);
        ASSERT_NE(reset, std::string::npos);
        // The reset names the .fa class just when icons come from that font. The row with inline
        // icons has the same font name but expects no such selector.
        const bool fontAwesome = c.inlineSvgIcons == 0 && std::u16string_view(c.iconFont) == u"Font Awesome";
        EXPECT_EQ(css.find("#$ID$.$ID$ :where(.fa)\r\n") != std::string::npos, fontAwesome);
        // Cuts the reset off, up to the scoped form of the plain sheet's first selector. If that
        // selector were absent, the whole text would be erased and the comparison below would
        // fail.
        css.erase(0, css.find("#$ID$.$ID$, #$ID$.$ID$ *\r\n"));
        std::string unscoped;
        for (const std::string& line : SplitLines(css)) {
            std::string text = line;
            // Takes out the ancestor form, six characters with its space. The search resumes at
            // the same place because the text has moved up, which handles several selectors on one
            // line. "#$ID$-button" survives, as a hyphen follows the id there.
            for (std::size_t at = text.find("#$ID$ "); at != std::string::npos;
                 at = text.find("#$ID$ ", at)) {
                text.erase(at, 6);
            }
            // Takes out the joined form but leaves the dot, so that "#$ID$.$ID$" becomes ".$ID$"
            // again.
            for (std::size_t at = text.find("#$ID$."); at != std::string::npos;
                 at = text.find("#$ID$.", at)) {
                text.erase(at, 5);
            }
            unscoped += text + "\r\n";
        }
        // Compared whole, reported briefly: the sheets run to many kilobytes.
        EXPECT_TRUE(unscoped == plainCss) << "the scoped rules differ from the plain ones";

        std::string html = Utf8(menu.GetHtml(u""));
        const std::string id = " id=\"$ID$\"";
        ASSERT_EQ(html.rfind("<nav class=\"$ID$\"" + id, 0), 0u);
        // The text '<nav class="$ID$"' is 17 characters long, so this removes exactly the id
        // attribute.
        EXPECT_EQ(html.erase(17, id.size()), plainHtml);
    }
}

} // namespace
} // namespace corvane::codegen::testing
