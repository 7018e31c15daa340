#include "sdk/stylenumbers.h"

#include "sdk/textcodec.h"

#include <gtest/gtest.h>

namespace corvane::sdk {
namespace {

// A z-index is usable when the page gets the number it says: white space around it is skipped by the
// style sheet's reading as by a browser's, a sign is part of a CSS integer, and the 32-bit range is what
// the style sheet writes. Anything else reaches the page as another number.
TEST(StyleNumbersTest, ZIndexAsThePageGetsIt)
{
    const struct
    {
        const char* name;
        std::u16string_view text;
        std::optional<std::int32_t> number;
        bool usable;
    } cases[] = {
        {"empty: no z-index", u"", std::nullopt, true},
        {"plain", u"999", 999, true},
        {"smallest", u"-2147483648", -2147483647 - 1, true},
        {"largest", u"2147483647", 2147483647, true},
        {"above the range", u"2147483648", std::nullopt, false},
        {"below the range", u"-2147483649", std::nullopt, false},
        {"many digits", u"99999999999999999999", std::nullopt, false},
        {"line feed after", u"12\n", 12, true},
        {"space before", u" 12", 12, true},
        {"every white space around", u"\t\v\f\r -5 \n", -5, true},
        {"plus sign", u"+5", 5, true},
        {"leading zeros", u"007", 7, true},
        {"auto", u"auto", std::nullopt, false},
        {"unit", u"12px", std::nullopt, false},
        {"space inside", u"1 2", std::nullopt, false},
        {"two signs", u"+-5", std::nullopt, false},
        {"sign alone", u"-", std::nullopt, false},
        {"blanks only: the page gets 0", u"  ", std::nullopt, false},
        {"no-break space: the page gets 0", u"\u00A012", std::nullopt, false},
        {"other digits", u"\uFF11\uFF12", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadWholeNumber(c.text), c.number);
        EXPECT_EQ(IsUsableZIndex(c.text), c.usable);
    }
}

TEST(StyleNumbersTest, WidthBasisAsThePageGetsIt)
{
    const struct
    {
        std::u16string_view text;
        bool usable;
    } cases[] = {
        {u"", true},     {u"4.8", true},  {u" -.5\n", true}, {u"+3.", true},
        {u"10", true},   {u"4,8", false}, {u".", false},     {u"1.2.3", false},
        {u"1e1", false}, {u"  ", false},  {u"auto", false},  {u"4.8em", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUsableWidthBasis(c.text), c.usable) << ToUtf8(c.text);
    }
}

} // namespace
} // namespace corvane::sdk
