/*
 * Turns typed text and stored values into list positions, integers and yes-or-no answers for the
 * style controls. The functions keep no state. ParseIntegerField is the base: the z-index test and
 * the arrow steps both read numbers through it, so they agree on what an integer is.
 */
#include "ui/stylerules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane::ui {

// Size 18 gives 11, while 17, which the list skips, gives -1.
int FontSizeIndex(int size)
{
    const auto found = std::find(kFontSizes.begin(), kFontSizes.end(), size);
    return found == kFontSizes.end() ? -1 : int(found - kFontSizes.begin());
}

int FontEntryIndex(const QStringList& families, const QString& family)
{
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (families[i].compare(family, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::optional<int> ParseIntegerField(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < trimmed.size() && trimmed[i] == QLatin1Char('-');
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
        ++i;
    // Nothing is left after the sign: the text was empty, blank or a lone sign.
    if (i == trimmed.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        // Comparing with '0' and '9' refuses the digits of other scripts, which QChar::isDigit
        // would accept.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // One more than the maximum is let through because "-2147483648" has that magnitude; the
        // same digits without the minus are refused below. Testing after every digit also keeps a
        // long text from overflowing the 64-bit sum.
        if (magnitude > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool IsUsableZIndex(const QString& text)
{
    return text.isEmpty() || ParseIntegerField(text).has_value();
}

bool IsUsableWidthBasis(const QString& text)
{
    QString number = text.trimmed();
    // The untrimmed text is tested, so a field with only blanks is not usable.
    if (text.isEmpty())
        return true;
    if (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point >= 0)
        number.remove(point, 1);
    // With one sign and the first point removed, only digits may remain: "-.5" and "5." pass,
    // "1.2.3" keeps a point and fails, and "." leaves nothing, which all_of alone would accept.
    return !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

int SteppedValue(const QString& text, int fallback, int steps, int minimum, int maximum)
{
    // With a range of 0 to 9999, "12000" starts at 9999 and one step down gives 9998. The 64-bit
    // sum cannot overflow, whatever steps is; minimum must not exceed maximum.
    const std::int64_t start = std::clamp(ParseIntegerField(text).value_or(fallback), minimum, maximum);
    return int(std::clamp<std::int64_t>(start + steps, minimum, maximum));
}

} // namespace corvane::ui
