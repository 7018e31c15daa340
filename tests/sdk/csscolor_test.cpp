/*
 * Checks which texts ParseCssColor turns into a colour and which it answers with nullopt. Two
 * tables hold the accepted and the refused forms. The last test takes its cases from
 * kCssColorNames instead, first checking the order of that table and then passing every name
 * through the same function.
 */
#include "sdk/csscolor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace corvane::sdk {
namespace {

// Colours as a style sheet writes them read into 0x00BBGGRR, red in the lowest byte.
TEST(CssColorTest, ReadsTheFormsOfAStyleSheet)
{
    // The short form doubles each digit: #f80 is FF, 88, 00, so 0x0088FF with red lowest. A
    // percentage is a share of 255, and 50% gives 127.5, expected as 0x80, so it rounds up.
    const struct
    {
        const char* text;
        Color color;
    } cases[] = {
        {"#FF8800", 0x0088FF},
        {"#f80", 0x0088FF},
        {"#F80", 0x0088FF},
        {" #102030 ", 0x302010},
        {"navy", 0x800000},
        {"RebeccaPurple", 0x993366},
        {"grey", 0x808080},
        {"green", 0x008000},
        {"rgb(255, 136, 0)", 0x0088FF},
        {"RGB(1,2,3)", 0x030201},
        {"rgb(1 2 3)", 0x030201},
        {"rgb( 0 , 0 , 255 )", 0xFF0000},
        {"rgb(100%, 50%, 0%)", 0x0080FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCssColor(c.text), c.color) << c.text;
    }
}

TEST(CssColorTest, RefusesWhatIsNoSolidColour)
{
    // Out-of-range channels are refused, not clamped, and commas separate all three channels or
    // none: rgb(1, 2 3) mixes the two and fails.
    for (const char* text : {"",
                             "#",
                             "#12",
                             "#1234",
                             "#12345",
                             "#GGG",
                             "transparent",
                             "currentcolor",
                             "bleu",
                             "rgb()",
                             "rgb(1, 2)",
                             "rgb(1, 2, 3, 4)",
                             "rgb(1 2 3 4)",
                             "rgb(1, 2 3)",
                             "rgb(256, 0, 0)",
                             "rgb(-1, 0, 0)",
                             "rgb(101%, 0, 0)",
                             "rgb(1.5, 0, 0)",
                             "rgba(1, 2, 3, 0.5)",
                             "rgb(1 2 3 / 50%)",
                             "rgb(1, 2, 3"}) {
        EXPECT_EQ(ParseCssColor(text), std::nullopt) << text;
    }
}

// The look-up halves the table, so a name out of order would not be found.
TEST(CssColorTest, NamesAreSortedAndEachIsFound)
{
    EXPECT_TRUE(std::is_sorted(std::begin(kCssColorNames), std::end(kCssColorNames),
                               [](const CssColorName& a, const CssColorName& b) { return a.name < b.name; }));
    for (const CssColorName& entry : kCssColorNames) {
        // The order check lets equal neighbours pass; two entries of one name with different
        // colours would fail here, as a look-up yields one colour.
        EXPECT_EQ(ParseCssColor(entry.name), entry.color) << entry.name;
    }
}

} // namespace
} // namespace corvane::sdk
