/*
 * Feeds small CSS texts to ReadStyleRules and checks the StyleRule list that comes back:
 * selectors, enclosing at-rules and declared values. The texts hold what trips a simple splitter,
 * namely semicolons, braces, commas and quotes that are data and not structure. In each test the
 * ASSERT on the number of rules comes first, since the checks after it index into the list.
 */
#include "host/check/stylesheetrules.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(StyleSheetRules, ReadsTheRulesTheModuleWrites)
{
    const char* css = ".m a\r\n{\r\n   color: #FFFFFF;\r\n}\r\n"
                      ".m-close::before \r\n{\r\n   background-image: url(\"data:image/svg+xml;charset=utf8,"
                      "%3Csvg fill='%23FFFFFF'%3E\");\r\n   content: \"\";\r\n}\r\n"
                      // An icon without a code leaves a lone backslash, which escapes the closing quote:
                      // the line end cuts the string short, and the rule after it must survive.
                      ".m .gone:before\r\n{\r\n   content: \"\\\";\r\n}\r\n"
                      "/* a comment { } */\r\n"
                      "@media print\r\n{\r\n.m\r\n{\r\n   display: none !important;\r\n}\r\n}\r\n"
                      ".m a:hover\r\n{\r\n   color: #C8C8C8;\r\n   color: #000000;\r\n}\r\n";
    const std::vector<StyleRule> rules = ReadStyleRules(css);
    // The comment with braces in it and the @media line make no rule of their own; the .m inside
    // @media is the fourth rule.
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules[0].selector, ".m a");
    EXPECT_EQ(*rules[0].Value("color"), "#FFFFFF");
    EXPECT_EQ(rules[1].selector, ".m-close::before");
    // The semicolon after svg+xml stands inside a quoted url, so it must not end the declaration.
    EXPECT_EQ(*rules[1].Value("background-image"),
              "url(\"data:image/svg+xml;charset=utf8,%3Csvg fill='%23FFFFFF'%3E\")");
    EXPECT_EQ(*rules[1].Value("content"), "\"\"");
    EXPECT_EQ(rules[2].Value("content"), nullptr) << "a browser drops the declaration";
    EXPECT_TRUE(rules[2].atRules.empty());
    EXPECT_EQ(rules[3].selector, ".m");
    EXPECT_EQ(rules[3].atRules, std::vector<std::string>{"@media print"});
    EXPECT_EQ(*rules[3].Value("display"), "none !important");
    EXPECT_TRUE(rules[4].atRules.empty()) << "the @media block has ended";
    EXPECT_EQ(*rules[4].Value("color"), "#000000") << "the last declaration counts";
    EXPECT_EQ(rules[4].Value("background-color"), nullptr);
}

// A font name with a quote is written with an escaped quote, which must not swap what is quoted after it.
TEST(StyleSheetRules, EscapedQuotes)
{
    const char* css = ".m\r\n{\r\n   font-family: \"a\\\"b\", sans-serif;\r\n   font-size: 12px;\r\n}\r\n"
                      ".m::before\r\n{\r\n   content: \"\";\r\n}\r\n"
                      ".m a\r\n{\r\n   color: #FFFFFF;\r\n}\r\n";
    const std::vector<StyleRule> rules = ReadStyleRules(css);
    ASSERT_EQ(rules.size(), 3u);
    // Value gives the text as written: the outer quotes and the backslash stay.
    EXPECT_EQ(*rules[0].Value("font-family"), "\"a\\\"b\", sans-serif");
    EXPECT_EQ(*rules[0].Value("font-size"), "12px");
    EXPECT_EQ(*rules[1].Value("content"), "\"\"");
    EXPECT_EQ(rules[2].selector, ".m a");
    EXPECT_EQ(*rules[2].Value("color"), "#FFFFFF");
}

TEST(StyleSheetRules, NestedAtRulesAndSelectorLists)
{
    const char* css = "@supports not selector(:popover-open)\r\n{\r\n@media (min-width: 40em)\r\n{\r\n"
                      ".a, .b:hover,.c\r\n{\r\n   width: 1em;\r\n}\r\n}\r\n"
                      ".x:is(.a, .b)\r\n{\r\n   width: 2em;\r\n}\r\n}\r\n";
    const std::vector<StyleRule> rules = ReadStyleRules(css);
    ASSERT_EQ(rules.size(), 2u);
    // At-rules are listed from the outermost in. Once the @media block closes, the second rule
    // keeps only the @supports around it.
    EXPECT_EQ(rules[0].atRules, (std::vector<std::string>{"@supports not selector(:popover-open)",
                                                          "@media (min-width: 40em)"}));
    EXPECT_EQ(rules[1].atRules, std::vector<std::string>{"@supports not selector(:popover-open)"});
    // The list is split at its commas and spaces are trimmed: .b:hover has a space before it, .c
    // has none.
    for (const char* one : {".a", ".b:hover", ".c"}) {
        EXPECT_TRUE(rules[0].Selects(one)) << one;
    }
    // Selects wants a whole list entry, so .b does not match .b:hover.
    EXPECT_FALSE(rules[0].Selects(".b"));
    EXPECT_TRUE(rules[1].Selects(".x:is(.a, .b)"));
    EXPECT_FALSE(rules[1].Selects(".a")) << "a comma inside parentheses splits no list";
}

} // namespace
} // namespace corvane::host
