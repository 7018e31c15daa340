#include "ui/stylerules.h"

#include "sdk/stylenumbers.h"

#include <algorithm>
#include <cstdint>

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
    return sdk::ReadWholeNumber(text.toStdU16String());
}

int SteppedValue(const QString& text, int fallback, int steps, int minimum, int maximum)
{
    // With a range of 0 to 9999, "12000" starts at 9999 and one step down gives 9998. The 64-bit
    // sum cannot overflow, whatever steps is; minimum must not exceed maximum.
    const std::int64_t start = std::clamp(ParseIntegerField(text).value_or(fallback), minimum, maximum);
    return int(std::clamp<std::int64_t>(start + steps, minimum, maximum));
}

} // namespace corvane::ui
