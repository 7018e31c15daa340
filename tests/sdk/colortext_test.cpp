#include "sdk/colortext.h"

#include <gtest/gtest.h>

namespace corvane::sdk {
namespace {

// What the style sheet writes reads back as the colour, red first; the top byte does not survive.
TEST(ColorTextTest, WritesAndReadsRedFirst)
{
    const struct
    {
        Color color;
        const char* text;
    } cases[] = {{0x0000FF, "#FF0000"}, {0xC8C8C8, "#C8C8C8"}, {0xABCDEF, "#EFCDAB"}, {0, "#000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToHex(c.color), c.text);
        EXPECT_EQ(ParseHexColor(c.text), c.color) << c.text;
    }
    EXPECT_EQ(ColorToHex(0xFF123456), "#563412");
    EXPECT_EQ(ColorToHex<char16_t>(0x0000FF), u"#FF0000");
    EXPECT_EQ(ParseHexColor("#efcdab"), 0xABCDEFu);
}

TEST(ColorTextTest, ReadsNothingButSixDigitsAfterAHash)
{
    for (const char* text : {"", "#", "#12345", "#1234567", "123456", " #123456", "#12345G", "#+12345",
                             "#-12345", "#0x1234", "#12 456"}) {
        EXPECT_EQ(ParseHexColor(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace corvane::sdk
