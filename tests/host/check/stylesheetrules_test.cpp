#include "host/check/stylesheetrules.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(StyleSheetRules, ReadsTheRulesTheModuleWrites)
{
    const char* css = ".m a\r\n{\r\n   color: #FFFFFF;\r\n}\r\n"
                      ".m-close::before \r\n{\r\n   background-image: url(\"data:image/svg+xml;charset=utf8,"
                      "%3Csvg fill='%23FFFFFF'%3E\");\r\n   content: \"\";\r\n}\r\n"
                      // An icon without a code leaves a lone backslash; the rule after it must survive.
                      ".m .gone:before\r\n{\r\n   content: \"\\\";\r\n}\r\n"
                      "/* a comment { } */\r\n"
                      "@media print\r\n{\r\n.m\r\n{\r\n   display: none !important;\r\n}\r\n}\r\n"
                      ".m a:hover\r\n{\r\n   color: #C8C8C8;\r\n   color: #000000;\r\n}\r\n";
    const std::vector<StyleRule> rules = ReadStyleRules(css);
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules[0].selector, ".m a");
    EXPECT_EQ(*rules[0].Value("color"), "#FFFFFF");
    EXPECT_EQ(rules[1].selector, ".m-close::before");
    EXPECT_EQ(*rules[1].Value("background-image"),
              "url(\"data:image/svg+xml;charset=utf8,%3Csvg fill='%23FFFFFF'%3E\")");
    EXPECT_EQ(*rules[1].Value("content"), "\"\"");
    EXPECT_EQ(*rules[2].Value("content"), "\"\\\"");
    EXPECT_FALSE(rules[2].conditional);
    EXPECT_EQ(rules[3].selector, ".m");
    EXPECT_TRUE(rules[3].conditional);
    EXPECT_EQ(*rules[3].Value("display"), "none !important");
    EXPECT_FALSE(rules[4].conditional) << "the @media block has ended";
    EXPECT_EQ(*rules[4].Value("color"), "#000000") << "the last declaration counts";
    EXPECT_EQ(rules[4].Value("background-color"), nullptr);
}

} // namespace
} // namespace corvane::host
