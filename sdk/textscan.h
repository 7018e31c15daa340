#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sdk/asciitext.h"

#include <cstddef>
#include <string_view>

// Character search and trimming shared by the XML and JSON readers; most of a document's characters pass
// through them.
namespace corvane::sdk::detail {

// The first of a or b in [p, end), or end.
inline const char16_t* FindEither(const char16_t* p, const char16_t* end, char16_t a, char16_t b)
{
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    while (end - p >= 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
        }
        p += 8;
    }
#endif
    for (; p < end; ++p) {
        if (*p == a || *p == b) {
            return p;
        }
    }
    return end;
}

} // namespace corvane::sdk::detail
