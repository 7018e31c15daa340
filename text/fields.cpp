/*
 * Cuts fields out of separated text, replaces text within strings and adds strings to a list
 * without repeats. The UTF-16 ReplaceAll searches with FindText, which uses FindUnit to jump to
 * the next place where the first unit matches; the byte version relies on the string's own find.
 * Both work from left to right and continue behind each match, so inserted text is not searched
 * again.
 */
#include "text/fields.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::text {

namespace {

template <class Char>
void ReplaceEvery(std::basic_string<Char>& text, std::basic_string_view<Char> from,
                  std::basic_string_view<Char> to)
{
    // An empty text is found at every position without moving forward, so the loop below would not
    // end.
    if (from.empty()) {
        return;
    }
    std::size_t found = text.find(from);
    if (found == std::basic_string<Char>::npos) {
        return;
    }
    std::basic_string<Char> result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (found != std::basic_string<Char>::npos) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
        found = text.find(from, start);
    }
    result.append(text, start, std::basic_string<Char>::npos);
    text = std::move(result);
}

// The first occurrence of c in [p, end), or end. The style sheet's border width is filled in over
// everything written before it, so this scan runs over a whole large style sheet.
const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    // Compares eight units at once, with a load that needs no alignment. Fewer than eight
    // remaining units are left to the plain loop below.
    for (; end - p >= 8; p += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted));
        if (mask != 0) {
            // The mask has two bits per unit, so the bit position is halved: a match in unit 3
            // sets bits 6 and 7, and 6 >> 1 is 3.
            return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
        }
    }
#endif
    for (; p < end; ++p) {
        if (*p == c) {
            return p;
        }
    }
    return end;
}

// The first occurrence of from (not empty) in [p, end), or end.
const char16_t* FindText(const char16_t* p, const char16_t* end, std::u16string_view from)
{
    while (static_cast<std::size_t>(end - p) >= from.size()) {
        // One past the last position where from still fits. With 10 units left and 3 wanted,
        // positions 0 to 7 are tried, and reaching last means there is no match.
        const char16_t* const last = end - from.size() + 1;
        p = FindUnit(p, last, from.front());
        if (p == last) {
            break;
        }
        if (std::u16string_view(p, from.size()) == from) {
            return p;
        }
        ++p;
    }
    return end;
}

} // namespace

std::u16string ExtractField(std::u16string_view text, std::int32_t index, char16_t separator)
{
    if (index < 0) {
        return {};
    }
    std::size_t start = 0;
    // Skips index separators. For "a|b|c" and index 1, start becomes 2 and the next separator is
    // at 3, giving "b". An index past the last field gives empty text, just like an empty field.
    for (std::int32_t field = 0; field < index; ++field) {
        const std::size_t next = text.find(separator, start);
        if (next == std::u16string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    const std::size_t end = text.find(separator, start);
    return std::u16string(
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

// from and to must not be views into text, which is overwritten or replaced while they are still
// read.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    if (from.empty()) {
        return;
    }
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* found = FindText(begin, end, from);
    if (found == end) {
        return;
    }
    if (to.size() <= from.size()) {
        // Never longer: moved down in place, from the first occurrence on.
        char16_t* out = text.data() + (found - begin);
        // out never gets ahead of in, so no unread unit is overwritten. Replacing "--" by "+" in
        // "a--b--c" leaves out at 5 and the text "a+b+c".
        const char16_t* in = found;
        while (in != end) {
            out = std::copy(to.begin(), to.end(), out);
            in += from.size();
            found = FindText(in, end, from);
            out = std::copy(in, found, out);
            in = found;
        }
        // Cuts off the leftover tail once, after the last pointer into the text has been used.
        text.resize(static_cast<std::size_t>(out - text.data()));
        return;
    }
    // A longer replacement would overwrite units not yet read, so the result is built separately.
    std::u16string result;
    result.reserve(text.size());
    const char16_t* start = begin;
    while (found != end) {
        result.append(start, found);
        result.append(to);
        start = found + from.size();
        found = FindText(start, end, from);
    }
    result.append(start, end);
    text = std::move(result);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    ReplaceEvery(text, from, to);
}

// Compares exactly, case included, and appends at the end, so the list keeps the order of first
// appearance.
void AddUnique(sdk::StringList& list, const std::u16string& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

} // namespace corvane::text
