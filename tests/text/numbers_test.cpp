/*
 * Checks the number formatting, rounding and parsing helpers. The formatting tests compare exact
 * strings, since trailing zeros and signs are part of the result. The parsing tests run
 * LeadingInteger and LeadingDecimal beside strtol and strtod on the same texts, so the C library
 * supplies the expected values instead of a table.
 */
#include "text/numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

using String = std::u16string;

TEST(FormatTest, FormatInteger)
{
    EXPECT_EQ(FormatInteger(0), u"0");
    EXPECT_EQ(FormatInteger(-42), u"-42");
    EXPECT_EQ(FormatInteger(2147483647), u"2147483647");
    // Written as a subtraction because 2147483648 does not fit an int. Its magnitude has no
    // positive int either, so the formatter cannot simply negate the value.
    EXPECT_EQ(FormatInteger(-2147483647 - 1), u"-2147483648");
}

// The value is rounded to the given decimals first and then loses its trailing zeros, and the
// point if nothing follows it: 16.8 goes through 16.80 to 16.8, and 12 through 12.00 to 12.
TEST(FormatTest, FormatDecimal)
{
    struct Case
    {
        float value;
        std::int32_t decimals;
        const char16_t* expected;
        const char* note;
    };
    const Case cases[] = {
        {16.8f, 2, u"16.8", "trailing zero removed"},
        {12.0f, 2, u"12", "point removed with the zeros"},
        {0.25f, 2, u"0.25", "both decimals kept"},
        {4.8f, 2, u"4.8", "4.80000019 as a single"},
        {100.0f, 2, u"100", "zeros of the integer part stay"},
        {0.001f, 2, u"0", "rounds away to nothing"},
        {-0.5f, 2, u"-0.5", "the sign stays with the integer part"},
        {7.2000003f, 2, u"7.2", "single-precision error below two decimals"},
        {2.4f * 3.0f, 2, u"7.2", "computed in single precision"},
        {1.0f / 3.0f, 2, u"0.33", "rounded, not cut"},
        {1.005f, 2, u"1", "1.00499999523 as a single"},
        {0.1f, 6, u"0.1", "widened to 0.100000001490116"},
        {0.1f, 9, u"0.100000001", "the widened digits show"},
        {3.7f, 0, u"4", "no decimals: rounded integer"},
        {-3.7f, 0, u"-4", "no decimals, negative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.note;
    }
}

// Pixel sizes come in steps and not from a formula: 17 and 18 points both give 24, and 19 already
// gives 27. Below the table the answer is 8, above 96 points it is 12.
TEST(FormatTest, PointsToPixelsTableBounds)
{
    struct Case
    {
        std::int32_t points;
        const char16_t* pixels;
    };
    // clang-format off
    const Case cases[] = {
        // Row boundaries across the table, and beyond it on either side.
        {-2147483647 - 1, u"8"}, {-3, u"8"},   {0, u"8"},    {6, u"8"},
        {7, u"9.3"},   {8, u"11"},   {12, u"16"},   {16, u"21"},
        {17, u"24"},   {18, u"24"},  {19, u"27"},   {28, u"37"},
        {29, u"43"},   {32, u"43"},  {33, u"48"},   {40, u"53"},
        {41, u"64"},   {48, u"64"},  {49, u"75"},   {64, u"85"},
        {65, u"96"},   {72, u"96"},  {73, u"107"},  {80, u"107"},
        {81, u"128"},  {96, u"128"}, {97, u"12"},   {2147483647, u"12"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points;
    }
}

// Values beyond the range of a 32-bit integer stop at its nearest limit, where a plain cast would
// be undefined.
TEST(NumberTest, RoundToIntRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(-2.49), -2);
    EXPECT_EQ(RoundToInt(0.0), 0);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    EXPECT_EQ(RoundToInt(1e300), 2147483647);
    EXPECT_EQ(RoundToInt(-1e300), -2147483647 - 1);
}

// The one reader of leading numbers against the C library it stands in for, on the same texts.
TEST(LeadingNumberTest, ReadsAsStrtolAndStrtod)
{
    // clang-format off
    const char* const texts[] = {
        "", "abc", "0", "42", "  \t\n-17px", "+8", "+-1", "-", "007", "9.3", "12abc", " 999 ",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
        "0x1F", "0X1f", "0x", "0xg", "-0x10", "ff", "e88a", "f26e|x", "1e1", "4.8", " 4,8", ".5", "5.",
        "-0.0", "1e400", "1e-400", "-1e400", "0x1p3", "0x.8", "inf", "nan", "infinity", "1.5e", "\v\f\r7",
    };
    // clang-format on
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        // Widening char by char is enough because all the texts are ASCII.
        const String wide(text, text + std::strlen(text));
        // Both bases run on every text because the same one can differ: 0x1F is 0 in base 10,
        // which stops at the x, and 31 in base 16.
        for (int base : {10, 16}) {
            // long can be 64 bits wide, so the strtol result is clamped to the range
            // LeadingInteger returns: 2147483648 is expected as 2147483647.
            const long expected = std::clamp<long>(std::strtol(text, nullptr, base), INT32_MIN, INT32_MAX);
            EXPECT_EQ(LeadingInteger(wide, base), expected) << "base " << base;
        }
        const double expected = std::strtod(text, nullptr);
        const double read = LeadingDecimal(wide);
        // NaN is unequal even to itself, so it cannot go through EXPECT_EQ.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(read, expected);
            // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(read), std::signbit(expected));
        }
    }
}

// An Arabic-Indic digit and a superscript two end the number, and a no-break space is not skipped
// as leading white space, so the last text reads as 0.
TEST(LeadingNumberTest, StopsAtTheFirstCharacterOutsideAscii)
{
    EXPECT_EQ(LeadingInteger(u"12\u0663"), 12);
    EXPECT_EQ(LeadingDecimal(u"1.5\u00B2"), 1.5);
    EXPECT_EQ(LeadingDecimal(u"\u00A01"), 0.0);
}

} // namespace
} // namespace corvane::text
