/*
 * Runs CheckMarkup over item texts and compares both the kind of problem and the exact wording of
 * its detail. The cases fall into three groups: texts that are fine, texts that would run code and
 * texts that would break the page around the menu. Several harmless texts closely resemble a
 * harmful one, so a check that grows too broad fails as surely as one that grows too narrow.
 */
#include "host/check/markupcheck.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using Kind = MarkupProblem::Kind;

// Tag and attribute names match in any case and are reported in lower case. A quoted value is read
// as a whole, so a ">" in a title ends no tag and "onerror=" inside an alt is no handler. A slash
// separates attributes as a space does, which is why b/onmouseover counts as a handler.
TEST(MarkupCheck, ItemTexts)
{
    // Addresses are judged after their references are decoded, and leading spaces, tabs and line
    // breaks do not hide the scheme: &#0000106 is "j" even without a semicolon, and the tab from
    // &#x09; is passed over. &amp; leaves a real "&", so "java&script:x" is no javascript:
    // address.
    const struct
    {
        const char* text;
        Kind kind;
        // Empty for Kind::None. A text gets one detail even when more is wrong with it: for
        // crossed b and i tags it names the inner element and the end tag that met it, and the
        // stray end tag after them goes unmentioned.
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
        {"<a href=\"./javascript-notes.html\" title=\"javascript: tips\">JS</a>", Kind::None, ""},
        {"<img src=\"x\" alt=\"onerror=alert(1)\" title=\"on\">", Kind::None, ""},
        {"<iframe src=\"./frame.html\"></iframe>", Kind::None, ""},
        {"<a href=\"java&amp;script:x\">x</a>", Kind::None, ""},
        // Would run code.
        {"<script>alert(1)</script>", Kind::Script, "a script element"},
        {"Hi <SCRIPT src=\"x.js\"></SCRIPT>", Kind::Script, "a script element"},
        {"<img src=x onerror=alert(1)>", Kind::Script, "the event handler onerror of <img>"},
        {"<img src=\"x\"\tOnError = 'alert(1)'>", Kind::Script, "the event handler onerror of <img>"},
        {"<svg onload=alert(1)></svg>", Kind::Script, "the event handler onload of <svg>"},
        {"<b/onmouseover=alert(1)>x</b>", Kind::Script, "the event handler onmouseover of <b>"},
        {"<iframe srcdoc=\"&lt;script&gt;alert(1)&lt;/script&gt;\"></iframe>", Kind::Script,
         "an <iframe> srcdoc document"},
        {"<a href=\"javascript:alert(1)\">x</a>", Kind::Script, "a javascript: address in the href of <a>"},
        {"<a href=' JavaScript:alert(1)'>x</a>", Kind::Script, "a javascript: address in the href of <a>"},
        {"<a href=\"java&#x09;script&colon;alert(1)\">x</a>", Kind::Script,
         "a javascript: address in the href of <a>"},
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", Kind::Script,
         "a javascript: address in the href of <a>"},
        {"<a href=\"&#0000106avascript&#x3A;alert(1)\">x</a>", Kind::Script,
         "a javascript: address in the href of <a>"},
        {"<a href=\"&#X4A;ava&NewLine;script:alert(1)\">x</a>", Kind::Script,
         "a javascript: address in the href of <a>"},
        {"<svg><a xlink:href=\"javascript:alert(1)\">x</a></svg>", Kind::Script,
         "a javascript: address in the xlink:href of <a>"},
        {"<iframe src=javascript:alert(1)></iframe>", Kind::Script,
         "a javascript: address in the src of <iframe>"},
        // Script comes first: the rest of the text is not read.
        {"<b><img src=x onerror=alert(1)>", Kind::Script, "the event handler onerror of <img>"},
        // Would break the page around the menu.
        {"<b>Home", Kind::NotWellFormed, "<b> is not closed"},
        {"Home</b>", Kind::NotWellFormed, "</b> closes no element"},
        {"<b><i>x</b></i>", Kind::NotWellFormed, "<i> is closed by </b>"},
        {"a < b", Kind::NotWellFormed, "a \"<\" starts no tag (write &lt; for the character)"},
        {"<b class=\"x\"", Kind::NotWellFormed, "the tag <b is not closed with \">\""},
        {"<!-- note", Kind::NotWellFormed, "a comment is not closed with \"-->\""},
    };
    for (const auto& c : cases) {
        // The text itself names the case in a failure message.
        SCOPED_TRACE(c.text);
        const MarkupProblem problem = CheckMarkup(c.text);
        EXPECT_EQ(problem.kind, c.kind);
        EXPECT_EQ(problem.detail, c.detail);
    }
}

} // namespace
} // namespace corvane::host
