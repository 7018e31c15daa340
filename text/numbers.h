#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers in text: the formatting the generated pages rely on, and the one reader of leading numbers.
namespace corvane::text {

// "%d".
std::u16string FormatInteger(std::int32_t value);
// Fixed-point with the given decimals (value widened to double), trailing zeros and "." removed.
std::u16string FormatDecimal(float value, std::int32_t decimals);
// The pixel text of a font size in points ("9.3" for 7; "12" above 96).
std::u16string PointsToPixels(std::int32_t points);
// Halves away from zero; saturated at the 32-bit range, 0 for NaN.
std::int32_t RoundToInt(double x);

// The leading integer of text as the C library's strtol reads it into a 32-bit long in base 10 or 16:
// leading white space, a sign, for base 16 an optional "0x"; 0 without digits; saturated at the 32-bit
// limits. With base 10 this is also what atoi gives wherever atoi is defined.
std::int32_t LeadingInteger(std::u16string_view text, int base = 10);

// The leading decimal number of text as strtod reads it in the "C" locale; 0 without a number.
double LeadingDecimal(std::u16string_view text);

} // namespace corvane::text
