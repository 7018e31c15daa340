/*
 * Folds and compares UTF-16 text one unit at a time, so folding never changes the length and the
 * locale plays no part.
 */
#include "text/caseless.h"

#include <algorithm>

namespace corvane::text {

namespace {

char16_t FoldLetter(char16_t c)
{
    const bool upperAscii = c >= u'A' && c <= u'Z';
    // U+00D7 is the multiplication sign among the capitals; adding 0x20 would turn it into the
    // division sign.
    const bool upperLatin1 = c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7';
    return upperAscii || upperLatin1 ? static_cast<char16_t>(c + 0x20) : c;
}

} // namespace

bool CaselessEqual(std::u16string_view a, std::u16string_view b)
{
    // With both ends given, texts of different length compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return FoldLetter(x) == FoldLetter(y); });
}

std::u16string FoldCase(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = FoldLetter(c);
    return folded;
}

} // namespace corvane::text
