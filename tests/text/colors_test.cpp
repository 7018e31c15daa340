#include "text/colors.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

using sdk::Color;

TEST(ColorTest, ColorToHexWritesRedFirstAndIgnoresTheTopByte)
{
    EXPECT_EQ(ColorToHex(0x0000FF), u"#FF0000");
    EXPECT_EQ(ColorToHex(0xC8C8C8), u"#C8C8C8");
    EXPECT_EQ(ColorToHex(0xFF123456), u"#563412");
    EXPECT_EQ(ColorToHex(0x00ABCDEF), u"#EFCDAB"); // upper case
    EXPECT_EQ(ColorToHex(0), u"#000000");
}

TEST(ColorTest, BlendColorsTruncatesEachQuotient)
{
    struct Case
    {
        Color first;
        Color second;
        std::int32_t weight;
        Color expected;
    };
    const Case cases[] = {
        {0xC0C0C0, 0x000000, 192, 0x909090},
        {0xFFFFFF, 0x000000, 128, 0x808080},
        {0x123456, 0xABCDEF, 255, 0x123456},
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        // 1*127/255 + 1*128/255 are both 0 once truncated, so two equal channels of 1 blend to 0.
        {0x010101, 0x010101, 128, 0x000000},
        // Channels blend separately: red 0xFF with 0, green and blue from the second colour.
        {0x0000FF, 0xFF0000, 51, 0xCC0033},
        // The top byte of either colour does not leak into the result.
        {0xFFFFFFFF, 0xFF000000, 255, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendColors(c.first, c.second, c.weight), c.expected)
            << std::hex << c.first << " " << c.second << " " << std::dec << c.weight;
    }
}

} // namespace
} // namespace corvane::text
