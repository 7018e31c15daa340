#include "text/numbers.h"

#include "sdk/asciitext.h"
#include "text/fields.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvane::text {

namespace {

std::u16string FromAscii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'z') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'Z') {
        return c - u'A' + 10;
    }
    return 99;
}

// The ASCII prefix of text: a number never continues past a non-ASCII character.
std::string AsciiPrefix(std::u16string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        if (c > 0x7F) {
            break;
        }
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

} // namespace

std::u16string FormatInteger(std::int32_t value)
{
    return FromAscii(std::to_string(value));
}

std::u16string FormatDecimal(float value, std::int32_t decimals)
{
    // More decimals than a double can carry add nothing but zeros, which are stripped anyway.
    // to_chars rounds as printf's "%.*f" does, without its cost: the style sheet writes one per item.
    const int precision = std::clamp<std::int32_t>(decimals, 0, 400);
    char formatted[512];
    const auto written = std::to_chars(formatted, formatted + sizeof formatted, static_cast<double>(value),
                                       std::chars_format::fixed, precision);
    if (written.ec != std::errc()) {
        return {};
    }
    const std::u16string number =
        FromAscii(std::string_view(formatted, std::size_t(written.ptr - formatted)));
    const std::u16string integerPart = ExtractField(number, 0, u'.');
    std::u16string fraction = ExtractField(number, 1, u'.');
    while (!fraction.empty() && (fraction.back() == u'0' || fraction.back() == u'.')) {
        fraction.pop_back();
    }
    return fraction.empty() ? integerPart : integerPart + u'.' + fraction;
}

std::u16string PointsToPixels(std::int32_t points)
{
    struct Row
    {
        std::int32_t upTo;
        const char16_t* pixels;
    };
    static constexpr Row kRows[] = {
        {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"},  {11, u"15"}, {12, u"16"},
        {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"},  {18, u"24"},  {20, u"27"}, {22, u"29"},
        {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"},  {36, u"48"},  {40, u"53"}, {48, u"64"},
        {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
    };
    for (const Row& row : kRows) {
        if (points <= row.upTo) {
            return row.pixels;
        }
    }
    return u"12";
}

std::int32_t RoundToInt(double x)
{
    if (!(x > 0) && !(x < 0)) {
        return 0; // zero and NaN
    }
    const double rounded = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    if (rounded >= double(INT32_MAX)) {
        return INT32_MAX;
    }
    if (rounded <= double(INT32_MIN)) {
        return INT32_MIN;
    }
    return std::int32_t(rounded);
}

std::int32_t LeadingInteger(std::u16string_view text, int base)
{
    std::size_t at = 0;
    while (at < text.size() && sdk::IsWhiteSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at++] == u'-';
    }
    // "0x" counts only when a hexadecimal digit follows; otherwise the "0" alone is the number.
    if (base == 16 && at + 2 < text.size() && text[at] == u'0' &&
        (text[at + 1] == u'x' || text[at + 1] == u'X') && DigitValue(text[at + 2]) < 16) {
        at += 2;
    }
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at) {
        value = std::min(value * base + DigitValue(text[at]), limit);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double LeadingDecimal(std::u16string_view text)
{
    // from_chars is locale-independent, unlike strtod once the host has called setlocale; it lacks
    // only strtod's leading white space, plus sign and "0x" prefix, which are taken here.
    const std::string ascii = AsciiPrefix(text);
    std::size_t at = 0;
    while (at < ascii.size() && sdk::IsWhiteSpace(ascii[at])) {
        ++at;
    }
    bool negative = false;
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) {
        negative = ascii[at] == '-';
        ++at;
    }
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) {
        return 0; // "+-1" is no number to strtod either, but from_chars would take the "-1"
    }
    auto format = std::chars_format::general;
    if (at + 1 < ascii.size() && ascii[at] == '0' && (ascii[at + 1] == 'x' || ascii[at + 1] == 'X')) {
        const std::size_t digits = at + 2;
        const bool hexNumber =
            digits < ascii.size() && (DigitValue(static_cast<char16_t>(ascii[digits])) < 16 ||
                                      (ascii[digits] == '.' && digits + 1 < ascii.size() &&
                                       DigitValue(static_cast<char16_t>(ascii[digits + 1])) < 16));
        if (!hexNumber) {
            return negative ? -0.0 : 0.0; // strtod reads just the "0"
        }
        at = digits;
        format = std::chars_format::hex;
    }
    double value = 0;
    const char* first = ascii.data() + at;
    const auto result = std::from_chars(first, ascii.data() + ascii.size(), value, format);
    if (result.ec == std::errc::invalid_argument) {
        return 0;
    }
    // Out of range: strtod gives HUGE_VAL or 0 with the sign; from_chars leaves value untouched.
    if (result.ec == std::errc::result_out_of_range) {
        std::size_t end = static_cast<std::size_t>(result.ptr - ascii.data());
        const std::string_view digits(ascii.data() + at, end - at);
        const auto exponent = digits.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

} // namespace corvane::text
