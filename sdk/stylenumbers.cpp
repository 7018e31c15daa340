/*
 * Decides whether a setting's text is a complete number and, for whole numbers, gives its value.
 * Both scans start with Unsigned, which takes off one sign, so a second sign fails as a non-digit.
 * The usability checks accept an empty text before any trimming, while a text of blanks alone is
 * refused.
 */
#include "sdk/stylenumbers.h"

#include "sdk/asciitext.h"

#include <limits>

namespace corvane::sdk {

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// text trimmed and without one leading sign; negative says whether the sign was "-".
std::u16string_view Unsigned(std::u16string_view text, bool& negative)
{
    text = TrimWhiteSpace(text);
    negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::optional<std::int32_t> ReadWholeNumber(std::u16string_view text)
{
    bool negative = false;
    const std::u16string_view digits = Unsigned(text, negative);
    if (digits.empty()) {
        return std::nullopt;
    }
    // The magnitude is compared, and the negative side reaches one further: "-2147483648" passes,
    // "2147483648" does not.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char16_t c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text is.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return std::int32_t(negative ? -value : value);
}

bool IsUsableZIndex(std::u16string_view text)
{
    return text.empty() || ReadWholeNumber(text).has_value();
}

bool IsUsableWidthBasis(std::u16string_view text)
{
    if (text.empty()) {
        return true;
    }
    bool negative = false;
    const std::u16string_view number = Unsigned(text, negative);
    bool point = false;
    bool digit = false;
    for (const char16_t c : number) {
        if (c == u'.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            digit = true;
        } else {
            return false;
        }
    }
    // At least one digit is required: "5." and ".5" pass, "." and "-" do not.
    return digit;
}

} // namespace corvane::sdk
