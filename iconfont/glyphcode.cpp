#include "iconfont/glyphcode.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane::iconfont {

namespace {

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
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

} // namespace

std::int32_t ReadLeadingInteger(std::u16string_view text, int base)
{
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at])) {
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

std::u16string GlyphFromCode(std::u16string_view code)
{
    if (code.size() == 1) {
        return std::u16string(code);
    }
    const auto number = static_cast<std::uint32_t>(ReadLeadingInteger(code, 16));
    return std::u16string(1, static_cast<char16_t>(number & 0xffff));
}

} // namespace corvane::iconfont
