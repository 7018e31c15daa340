#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The Style page's list and field rules, apart from its widgets.
namespace corvane::ui {

// The sizes the "Size:" list offers, in points, in list order.
inline constexpr std::array<int, 26> kFontSizes = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                                   22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

// The entry of kFontSizes equal to size, or -1.
int FontSizeIndex(int size);

// The font list entry for a family: the first equal to it in any case, else -1. A list entry that merely
// begins with the family is another font, so it is not shown for it.
int FontEntryIndex(const QStringList& families, const QString& family);

// A field's text as a decimal integer, as sdk::ReadWholeNumber reads it.
std::optional<int> ParseIntegerField(const QString& text);

// An up-down arrow's steps applied to the number in its field: the number (or fallback when the field
// holds none) is brought into minimum to maximum, moved by steps and kept in that range.
int SteppedValue(const QString& text, int fallback, int steps, int minimum, int maximum);

} // namespace corvane::ui
