#include "codegen/codewriter.h"

#include <charconv>
#include <limits>
#include <string>

namespace corvane::codegen {

namespace {

bool IsCSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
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

void CodeWriter::Put(std::string_view ascii)
{
    const std::size_t at = out_.size();
    out_.resize(at + ascii.size());
    char16_t* dest = out_.data() + at;
    for (char c : ascii) {
        *dest++ = static_cast<char16_t>(static_cast<unsigned char>(c));
    }
}

void CodeWriter::Put(std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void ReplaceAll(String& text, std::u16string_view from, std::u16string_view to)
{
    if (from.empty()) {
        return;
    }
    std::size_t found = text.find(from);
    if (found == String::npos) {
        return;
    }
    String result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (found != String::npos) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
        found = text.find(from, start);
    }
    result.append(text, start, String::npos);
    text = std::move(result);
}

std::int32_t LeadingInteger(std::u16string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsCSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        if (magnitude < limit) {
            magnitude = magnitude * 10 + (text[at] - u'0');
        }
    }
    if (magnitude > limit) {
        magnitude = limit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

double LeadingDecimal(std::u16string_view text)
{
    // from_chars is locale-independent, unlike strtod once the host has called setlocale; it lacks
    // only strtod's leading white space, plus sign and "0x" prefix, which are taken here.
    const std::string ascii = AsciiPrefix(text);
    std::size_t at = 0;
    while (at < ascii.size() && IsCSpace(static_cast<char16_t>(ascii[at]))) {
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
            digits < ascii.size() && (IsHexDigit(static_cast<char16_t>(ascii[digits])) ||
                                      (ascii[digits] == '.' && digits + 1 < ascii.size() &&
                                       IsHexDigit(static_cast<char16_t>(ascii[digits + 1]))));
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

} // namespace corvane::codegen
