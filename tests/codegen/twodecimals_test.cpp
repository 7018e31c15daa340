#include "codegen/twodecimals.h"
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace corvane::codegen {
namespace {

// The general decimal formatting the style sheet has always used, as ASCII.
std::string Reference(float value)
{
    const std::u16string text = text::FormatDecimal(value, 2);
    return std::string(text.begin(), text.end());
}

// Counts mismatches and reports the first few, so that a fault shows its values without flooding.
class Comparison
{
public:
    void Check(float value)
    {
        const std::string expected = Reference(value);
        if (TwoDecimals(value).View() != expected && ++mismatches_ <= 5) {
            ADD_FAILURE() << "value " << std::hexfloat << value << ": " << TwoDecimals(value).View()
                          << " instead of " << expected;
        }
    }
    int Mismatches() const { return mismatches_; }

private:
    int mismatches_ = 0;
};

TEST(TwoDecimalsTest, Cases)
{
    struct Row
    {
        const char* name;
        float value;
        const char* text;
    };
    const Row rows[] = {
        {"zero", 0.0f, "0"},
        {"negative zero", -0.0f, "-0"},
        {"below half a hundredth", 0.004f, "0"},
        {"width of one step", 7.2f, "7.2"},
        {"two decimals", 3.25f, "3.25"},
        {"tie to even, down", 0.125f, "0.12"},
        {"tie to even, up", 0.375f, "0.38"},
        {"tie in the tens", 2.5f, "2.5"},
        {"just above a tie", std::nextafter(0.125f, 1.0f), "0.13"},
        {"rounds up to whole", 9.999f, "10"},
        {"negative", -2.4f, "-2.4"},
        {"negative rounding to zero", -0.001f, "-0"},
        {"at the fast limit", 1e9f, "1000000000"},
        {"largest", std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min(), "0"},
        {"infinity", std::numeric_limits<float>::infinity(), "inf"},
        {"negative infinity", -std::numeric_limits<float>::infinity(), "-inf"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TwoDecimals(row.value).View(), row.text) << row.name;
        EXPECT_EQ(Reference(row.value), row.text) << row.name;
    }
}

// The same text as the general formatting across every kind of float: a spread of bit patterns over the
// whole range, every exact tie between hundredths (odd eighths) up to 32,768 with its neighbours, and the
// widths the items' rules write (a width basis plus up to 10,000 steps of 2.4em).
TEST(TwoDecimalsTest, SameAsGeneralFormatting)
{
    Comparison comparison;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 8191) {
        comparison.Check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    for (std::uint32_t eighths = 1; eighths < (1u << 18); eighths += 2) {
        const float tie = static_cast<float>(eighths) / 8.0f;
        comparison.Check(tie);
        comparison.Check(std::nextafter(tie, 0.0f));
        comparison.Check(std::nextafter(tie, 1e30f));
    }
    for (const float basis : {4.8f, 0.0f, 3.25f, 0.005f, 7.2000003f, 10.0f, 1.1f, 99.99f}) {
        for (int step = 1; step <= 10000; ++step) {
            comparison.Check(static_cast<float>(step) * 2.4f + basis);
        }
    }
    EXPECT_EQ(comparison.Mismatches(), 0);
}

} // namespace
} // namespace corvane::codegen
