/*
 * Tests the findings about a site structure file, which name the places where the module's own XML
 * reader takes the text otherwise than its author meant. SiteStructureFindings gives the messages,
 * and ModuleReading runs the real reader from the sdk and writes down what it got, so a finding is
 * held against the reader's behaviour and not just against its wording. Further tests cover input
 * that must stay without findings, nesting beyond the reader's limit, and the check command run as
 * a whole.
 */
#include "host/check/sitestructurecheck.h"

#include "hostprocess.h"
#include "sdk/textcodec.h"
#include "sdk/xmldocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::host {
namespace {

// Every element as the module's reader has it, depth first: name and attributes sorted by name.
std::string ModuleReading(const std::string& xml)
{
    // The nodes are reached through pointers into this document, so it has to live until the text
    // is built.
    sdk::XmlDocument document;
    document.Parse(sdk::FromUtf8(xml));
    std::string out;
    // An explicit stack in place of recursion, so the depth of the document does not use up the
    // call stack.
    std::vector<std::pair<const sdk::XmlNode*, int>> pending = {{document.GetRoot(), 0}};
    while (!pending.empty()) {
        // A copy, not a reference: pop_back destroys the entry on the next line, while node and
        // depth are used to the end of the loop body.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        std::vector<std::string> attributes;
        for (const sdk::XmlAttribute* a = node->AttributesBegin(); a != node->AttributesEnd(); ++a) {
            attributes.push_back(sdk::ToUtf8(std::u16string(a->name)) + "=" +
                                 sdk::ToUtf8(std::u16string(a->value)));
        }
        // Sorted so that the order of attributes alone makes no difference between two readings.
        std::sort(attributes.begin(), attributes.end());
        // The depth becomes indentation. An element that slips into another one thus changes the
        // text, even when all names and their order stay the same.
        out += std::string(std::size_t(depth), ' ') + "<" + sdk::ToUtf8(std::u16string(node->name));
        for (const std::string& attribute : attributes) {
            out += " " + attribute;
        }
        out += ">\n";
        std::vector<const sdk::XmlNode*> children;
        for (const sdk::XmlNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
            children.push_back(child);
        }
        // Pushed last to first, because the stack gives back the newest entry first; the children
        // then come out in document order, each followed by its own descendants.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.emplace_back(*child, depth + 1);
        }
    }
    return out;
}

// Each construct is named once, with its line and a fix; the fixed text gives no finding, and the module
// reads it otherwise than the text with the construct, so every finding is one that matters.
TEST(SiteStructureCheck, NamesWhatTheModuleReadsOtherwise)
{
    const struct
    {
        const char* name;
        std::string xml;
        // The text after following the finding's advice. The advice depends on the place: a ">" in
        // text becomes "&gt;", but in an attribute value it is left out, since the module decodes
        // no attribute value and would keep "&gt;" as written.
        std::string fixed;
        std::string finding;
    } cases[] = {
        {"single quotes", R"(<site><page name='Shop' url="./shop.html"/></site>)",
         R"(<site><page name="Shop" url="./shop.html"/></site>)",
         R"(site structure line 1: the value of "name" of <page> is in single quotes, and the module reads )"
         R"(only values in double quotes; write name="Shop")"},
        {"no quotes", "<site>\n<page url=./a.html name=\"A\"/></site>",
         "<site>\n<page url=\"./a.html\" name=\"A\"/></site>",
         R"(site structure line 2: the value of "url" of <page> has no quotes, and the module reads only )"
         R"(values in double quotes; write url="./a.html")"},
        {"no value", R"(<site><page hidden url="./a.html"/></site>)",
         R"(<site><page url="./a.html"/></site>)",
         R"(site structure line 1: the attribute "hidden" of <page> has no value, so the module reads it as )"
         R"(part of the next attribute's name; give it a value in double quotes, or leave it out)"},
        {"> in text", "<site>\n  Shop > Cart\n  <page url=\"./a.html\"/>\n</site>",
         "<site>\n  Shop &gt; Cart\n  <page url=\"./a.html\"/>\n</site>",
         R"(site structure line 2: a ">" in text starts an element without a name for the module, and what )"
         R"(follows moves into it up to the next end tag; write "&gt;" instead)"},
        {"> in a value", R"(<site><page name="a>b" url="./a.html"/></site>)",
         R"(<site><page name="ab" url="./a.html"/></site>)",
         R"(site structure line 1: the value of "name" of <page> holds a ">", where the module ends the tag; )"
         R"(leave the ">" out)"},
        {"> in a comment", R"(<site><!-- a -> b --><page url="./a.html"/></site>)",
         R"(<site><!-- a - b --><page url="./a.html"/></site>)",
         R"(site structure line 1: a comment holds a ">", where it ends for the module: the rest reads as )"
         R"(text, and its own ">" starts an element without a name; leave the ">" out)"},
        {"hex reference", R"(<site><page name="&#x41;bout" url="./about.html"/></site>)",
         R"(<site><page name="About" url="./about.html"/></site>)",
         R"(site structure line 1: the value of "name" of <page> holds "&#x41;", which the module keeps as )"
         R"(written, for it decodes no attribute value; write "A" itself)"},
        {"entity", R"(<site><page url="./a.html?x=1&amp;y=2"/></site>)",
         R"(<site><page url="./a.html?x=1&y=2"/></site>)",
         R"(site structure line 1: the value of "url" of <page> holds "&amp;", which the module keeps as )"
         R"(written, for it decodes no attribute value; write "&" itself)"},
        {"line break after the name", "<site><page\n  url=\"./a.html\"/></site>",
         "<site><page \n  url=\"./a.html\"/></site>",
         R"(site structure line 1: the element name page is followed by a line break, and the module takes )"
         R"(the name as far as the first space, so it finds no <page> here and leaves out what it holds; put )"
         R"(a space after "page")"},
        {"end tag of another element",
         "<site><folder name=\"f\">\n<page url=\"./a.html\"></folder>\n<page url=\"./b.html\"/></site>",
         "<site><folder name=\"f\">\n<page url=\"./a.html\"/></folder>\n<page url=\"./b.html\"/></site>",
         "site structure line 2: the end tag </folder> closes <page> of line 2 for the module, which ends "
         "the "
         "innermost element open whatever an end tag names; close <page> before it (\"/>\" ends an empty "
         "element)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole vectors also fails on a second finding for the same construct. The last
        // of the three checks guards against needless findings: if the reader made the same of
        // both texts, there would be nothing to warn about.
        EXPECT_EQ(SiteStructureFindings(c.xml), std::vector<std::string>{c.finding});
        EXPECT_EQ(SiteStructureFindings(c.fixed), std::vector<std::string>{});
        EXPECT_NE(ModuleReading(c.xml), ModuleReading(c.fixed));
    }
}

TEST(SiteStructureCheck, WhatTheModuleReadsAsMeantIsNoFinding)
{
    // Gathers forms that look doubtful but lose nothing: spaces around "=", Page closed by PAGE,
    // an unknown element, a CDATA section and an end tag after the root. "&amp" without its
    // semicolon and the bare "&" in the url are no references, so keeping them as written is what
    // was meant.
    const std::string site = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<!DOCTYPE site>\r\n"
                             "<!-- exported -->\r\n"
                             "<site name=\"Ünïcode\">\r\n"
                             "  <folder name=\"Shop\">\r\n"
                             "    <page name=\"Cart\" url=\"./cart.html\" current_page=\"TRUE\">\r\n"
                             "      <bookmark name=\"top\" />\r\n"
                             "    </page>\r\n"
                             "    <Page name = \"Äpfel &amp Birnen\" url=\"./a&b.html\"></PAGE>\r\n"
                             "  </folder>\r\n"
                             "  <![CDATA[ no markup ]]>\r\n"
                             "  <unknown><page url=\"./x.html\"/></unknown>\r\n"
                             "</site>\r\n"
                             "</extra>";
    EXPECT_EQ(SiteStructureFindings(site), std::vector<std::string>{});
    // Empty input and text without any tag have no construct to name, so they give an empty list
    // too.
    EXPECT_EQ(SiteStructureFindings(""), std::vector<std::string>{});
    EXPECT_EQ(SiteStructureFindings("not xml at all"), std::vector<std::string>{});
}

TEST(SiteStructureCheck, NestingBeyondTheReadersDepthIsNamedOnce)
{
    std::string deep = "<site>\n";
    // Several folders lie beyond the limit, and the test expects one finding for all of them. They
    // stand on one line, the second, so the line number does not depend on which folder is the
    // first one too deep.
    for (int i = 0; i < sdk::XmlDocument::kMaxDepth + 5; ++i) {
        deep += "<folder>";
    }
    // Every folder is closed again, so that the depth is the only thing left to name.
    for (int i = 0; i < sdk::XmlDocument::kMaxDepth + 5; ++i) {
        deep += "</folder>";
    }
    deep += "</site>";
    // The 1000 in the message is written out while the loops use kMaxDepth, so a change of that
    // constant needs a change here as well.
    EXPECT_EQ(
        SiteStructureFindings(deep),
        std::vector<std::string>{"site structure line 2: <folder> lies more than 1000 elements deep, where "
                                 "the module's reader leaves elements out with all they hold; nest the "
                                 "site structure less deeply"});
}

// check prints the findings after the menu's own and exits with 1; the menu's link findings already see
// the structure as the module reads it (the single quotes leave the page without its url).
TEST(SiteStructureCheck, CheckNamesTheFindings)
{
    // The folder has to outlive the run, since the host reads site.xml from it by path.
    testing::TempFolder folder;
    testing::WriteText(folder / "site.xml", "<site>\n<page name='Home' url=\"./index.html\"/></site>");
    // The project is passed as text in RunHost's second argument, and only the site structure is a
    // file. The item's link and the page's url are the same, so the link finding below comes from
    // the single quotes alone.
    const testing::RunResult run =
        testing::RunHost({"--project-json", "-", "--site-structure", (folder / "site.xml").string(), "check"},
                         R"({"items": [{"text": "Home", "url": "./index.html", "color": "#000000"}]})");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "item 1 \"Home\": the page link \"./index.html\" is not in the site structure\n"
                       "site structure line 2: the value of \"name\" of <page> is in single quotes, and the "
                       "module reads only values in double quotes; write name=\"Home\"\n");
    // Findings are the result of the command and belong to its output; the error stream stays
    // empty although the exit code is 1.
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace corvane::host
