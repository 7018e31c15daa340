#pragma once

#include <string>
#include <string_view>

// The ASCII rules for text that the host and the module both read: what white space is, trimming it,
// lower case and hexadecimal digits. Characters outside ASCII are left as they are by all of them.
namespace corvane::sdk {

// Space, tab, line feed, vertical tab, form feed or carriage return: the C library's white space in the
// "C" locale, which strtol and strtod skip before a number. Inlined: the readers call it several times
// for every tag, and a call costs more than the few characters it looks at.
template <class Char> [[gnu::always_inline]] constexpr bool IsWhiteSpace(Char c)
{
    return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

namespace detail {
template <class Char>
[[gnu::always_inline]] constexpr std::basic_string_view<Char>
TrimWhiteSpace(std::basic_string_view<Char> text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}
} // namespace detail

// text without the white space at both ends.
[[gnu::always_inline]] constexpr std::string_view TrimWhiteSpace(std::string_view text)
{
    return detail::TrimWhiteSpace(text);
}
[[gnu::always_inline]] constexpr std::u16string_view TrimWhiteSpace(std::u16string_view text)
{
    return detail::TrimWhiteSpace(text);
}

// c with "A" to "Z" made lower case.
constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// The value of a hexadecimal digit, either case; -1 for any other character.
template <class Char> constexpr int HexDigitValue(Char c)
{
    if (c >= Char('0') && c <= Char('9'))
        return int(c - Char('0'));
    if (c >= Char('a') && c <= Char('f'))
        return int(c - Char('a')) + 10;
    if (c >= Char('A') && c <= Char('F'))
        return int(c - Char('A')) + 10;
    return -1;
}
template <class Char> constexpr bool IsHexDigit(Char c)
{
    return HexDigitValue(c) >= 0;
}

// text with "A" to "Z" made lower case: file extensions, element names, bookmarks, host names.
std::string LowerAscii(std::string_view text);
std::u16string LowerAscii(std::u16string_view text);

} // namespace corvane::sdk
