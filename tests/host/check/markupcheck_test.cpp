#include "host/check/markupcheck.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using Kind = MarkupProblem::Kind;

TEST(MarkupCheck, ItemTexts)
{
    const struct
    {
        const char* text;
        Kind kind;
        const char* detail;
    } cases[] = {
        // Fine as they stand.
        {"Home", Kind::None, ""},
        {"Tom & Jerry", Kind::None, ""},
        {"<b>New</b> items", Kind::None, ""},
        {"<span class=\"x\"><em>a</em></span>", Kind::None, ""},
        {"line<br>break<br/>and<img src=\"a.png\" alt=\"\">", Kind::None, ""},
        {"<B>case</b>", Kind::None, ""},
        {"<i title=\"a > b\">q</i>", Kind::None, ""},
        {"<!-- note --> text", Kind::None, ""},
        {"a<span/>b<span class=\"x\" />c", Kind::None, ""},
        // Would run code.
        {"<script>alert(1)</script>", Kind::Script, ""},
        {"Hi <SCRIPT src=\"x.js\"></SCRIPT>", Kind::Script, ""},
        // Would break the page around the menu.
        {"<b>Home", Kind::NotWellFormed, "<b> is not closed"},
        {"Home</b>", Kind::NotWellFormed, "</b> closes no element"},
        {"<b><i>x</b></i>", Kind::NotWellFormed, "<i> is closed by </b>"},
        {"a < b", Kind::NotWellFormed, "a \"<\" starts no tag (write &lt; for the character)"},
        {"<b class=\"x\"", Kind::NotWellFormed, "the tag <b is not closed with \">\""},
        {"<!-- note", Kind::NotWellFormed, "a comment is not closed with \"-->\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MarkupProblem problem = CheckMarkup(c.text);
        EXPECT_EQ(problem.kind, c.kind);
        EXPECT_EQ(problem.detail, c.detail);
    }
}

} // namespace
} // namespace corvane::host
