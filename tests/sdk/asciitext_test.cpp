#include "sdk/asciitext.h"

#include <gtest/gtest.h>

namespace corvane::sdk {
namespace {

// The six characters strtol skips, and nothing beyond them: no-break space, next line and the other
// control characters stay, so that what the host trims is what the module's number reading skips.
TEST(AsciiTextTest, WhiteSpaceIsTheCLibrarys)
{
    for (char16_t c = 0; c < 0x200; ++c) {
        const bool expected = c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
        EXPECT_EQ(IsWhiteSpace(c), expected) << int(c);
    }
    EXPECT_FALSE(IsWhiteSpace(char(0xA0))); // a UTF-8 continuation byte, negative as a char
}

TEST(AsciiTextTest, TrimsBothEndsOnly)
{
    const struct
    {
        std::u16string_view text;
        std::u16string_view trimmed;
    } cases[] = {
        {u"", u""},
        {u" \t\n\v\f\r", u""},
        {u" \t12\r\n", u"12"},
        {u"a b", u"a b"},
        {u"\u00A012\u00A0", u"\u00A012\u00A0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimWhiteSpace(c.text), c.trimmed);
    }
    EXPECT_EQ(TrimWhiteSpace(std::string_view("\v x\ty \f")), "x\ty");
}

TEST(AsciiTextTest, LowerCaseTouchesAsciiLettersAlone)
{
    EXPECT_EQ(LowerAscii(std::string_view("Index.HTML@[Z]")), "index.html@[z]");
    EXPECT_EQ(LowerAscii(std::string_view("\xC3\x84\xC3\xA4")), "\xC3\x84\xC3\xA4"); // UTF-8 "Ää" as it was
    EXPECT_EQ(LowerAscii(std::u16string_view(u"PNG\u00C4\u0130")), u"png\u00C4\u0130");
}

} // namespace
} // namespace corvane::sdk
