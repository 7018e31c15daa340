/*
 * Tests how malformed XML is found and reported, at two levels. The first test passes texts
 * straight to FindXmlFault and compares the line, column and wording of the fault it returns. The
 * second runs the host program on a malformed site structure file and expects the same wording on
 * standard error, behind the file's path and the place, so a change to a message has to be made in
 * both tests.
 */
#include "host/menu/wellformedxml.h"

#include "hostprocess.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(WellFormedXml, FaultsWithTheirPlaces)
{
    const struct
    {
        const char* name;
        std::string xml;
        std::size_t line; // 0: no fault
        // Counts from 1. In the "lone <" case "<site>" fills columns 1 to 6, the two-byte
        // character is column 7 and the space column 8, so the "<" is at 9; counting bytes would
        // give 10. "not xml at all" has 14 characters and its fault is at 15, just past the end.
        std::size_t column;
        const char* what;
    } cases[] = {
        {"a site", "<?xml version=\"1.0\"?>\n<!-- pages -->\n<site><page url=\"./a.html\"/></site>\n", 0, 0,
         ""},
        // The module's reader compares names in any case, and so does this.
        {"case", "<SITE><Page></PAGE></site>", 0, 0, ""},
        {"a \">\" in a value", "<site><page name=\"a>b\"/></site>", 0, 0, ""},
        {"doctype", "<!DOCTYPE site [<!ENTITY a \"b\">]><site/>", 0, 0, ""},
        {"empty", "", 1, 1, "the text holds no element"},
        {"text only", "not xml at all", 1, 15, "the text holds no element"},
        {"mismatch", "<site>\n  <page name=\"a\">\n</sit>\n", 3, 1,
         "the end tag </sit> stands where <page> of line 2, column 3 should be closed"},
        {"never closed", "<site>\n <folder>\n  <page/>\n </folder>\n", 1, 1, "<site> is never closed"},
        {"stray end tag", "</site>", 1, 1, "the end tag </site> ends no open element"},
        {"unended tag", "<site><page name=\"a\"", 1, 7, "the tag is never ended by \">\""},
        {"unended comment", "<site><!-- x </site>", 1, 7, "a comment is never ended by \"-->\""},
        {"second root", "<site/><site/>", 1, 8, "a second root element <site> after </site>"},
        {"text after the root", "<site/>\nx", 2, 1, "text after </site>, the end of the root element"},
        // Columns count characters, not bytes.
        {"lone <", "<site>\xC3\xA9 < b</site>", 1, 9,
         "a tag without an element name (\"&lt;\" writes a \"<\" in text)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<XmlFault> fault = FindXmlFault(c.xml);
        if (c.line == 0) {
            // The streamed message is evaluated only when the expectation fails, so an empty
            // optional is not dereferenced here.
            EXPECT_FALSE(fault) << fault->what;
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference the fault; a failure ends
        // the test and skips the remaining cases.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_EQ(fault->column, c.column);
        EXPECT_EQ(fault->what, c.what);
    }
}

// One error for every command: its place and what is wrong, status 1 (check: 2, it cannot check), and
// nothing written.
TEST(WellFormedXml, EveryCommandRefusesAMalformedSiteStructure)
{
    testing::TempFolder folder;
    const std::string site = (folder / "site.xml").string();
    testing::WriteText(site, "<site>\n  <page name=\"a\" url=\"./a.html\">\n</sit>\n");
    const std::string message = "corvane-host: " + site +
                                ":3:1: the site structure is not well-formed XML: the end tag </sit> stands "
                                "where <page> of line 2, column 3 should be closed\n";
    const struct
    {
        std::vector<std::string> command;
        int status;
    } cases[] = {
        {{"publish", (folder / "out").string()}, 1},
        {{"snippet", (folder / "part").string()}, 1},
        {{"html"}, 1},
        {{"check"}, 2},
        {{"check", "--format", "json"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command[0]);
        std::vector<std::string> arguments = {"--site-structure", site};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        const testing::RunResult run = testing::RunHost(arguments);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out, "");
        // Compares the whole of standard error, so a second message or a different form under
        // "--format json" would fail too.
        EXPECT_EQ(run.err, message);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
    EXPECT_FALSE(std::filesystem::exists(folder / "part"));
}

} // namespace
} // namespace corvane::host
