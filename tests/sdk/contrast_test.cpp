#include "sdk/contrast.h"

#include <gtest/gtest.h>

namespace corvane::sdk {
namespace {

struct RatioCase
{
    const char* name;
    Color first;
    Color second;
    const char* text;
};

// Colours are 0x00BBGGRR; the default items' ratios are the ones axe-core reports for them.
const RatioCase kRatios[] = {
    {"black on white", 0x000000, 0xFFFFFF, "21.00:1"},
    {"equal colours", 0x808080, 0x808080, "1.00:1"},
    {"white on the first default item", 0xFFFFFF, 0xC0C0C0, "1.81:1"},
    {"white on the third default item", 0xFFFFFF, 0x808080, "3.94:1"},
    {"white on the fifth default item", 0xFFFFFF, 0x383838, "11.72:1"},
    // Pure red, green and blue weigh differently: blue is the darkest, green the lightest.
    {"white on red", 0xFFFFFF, 0x0000FF, "3.99:1"},
    {"white on green", 0xFFFFFF, 0x00FF00, "1.37:1"},
    {"white on blue", 0xFFFFFF, 0xFF0000, "8.59:1"},
    // The top byte is no colour.
    {"top byte ignored", 0xFF000000, 0x00FFFFFF, "21.00:1"},
};

TEST(ContrastTest, RatiosOfKnownPairsInEitherOrder)
{
    for (const RatioCase& c : kRatios) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContrastRatioText(ContrastRatio(c.first, c.second)), c.text);
        EXPECT_DOUBLE_EQ(ContrastRatio(c.first, c.second), ContrastRatio(c.second, c.first));
    }
}

TEST(ContrastTest, LuminanceUsesTheLinearSegmentForDarkChannels)
{
    // 10/255 lies below the 0.04045 knee: luminance 10/255/12.92 for a grey.
    EXPECT_NEAR(RelativeLuminance(0x0A0A0A), 10.0 / 255.0 / 12.92, 1e-12);
    EXPECT_DOUBLE_EQ(RelativeLuminance(0x000000), 0.0);
    EXPECT_NEAR(RelativeLuminance(0xFFFFFF), 1.0, 1e-12);
}

TEST(ContrastTest, TextIsCutNotRounded)
{
    EXPECT_EQ(ContrastRatioText(4.4999), "4.49:1");
    EXPECT_EQ(ContrastRatioText(4.5), "4.50:1");
    EXPECT_EQ(ContrastRatioText(4.0), "4.00:1");
    EXPECT_EQ(ContrastRatioText(12.057), "12.05:1");
}

} // namespace
} // namespace corvane::sdk
