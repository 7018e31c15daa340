#include "codegen/codewriter.h"

#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::codegen {

void CodeWriter::Put(std::string_view ascii)
{
    const std::size_t at = out_.size();
    out_.resize(at + ascii.size());
    char16_t* dest = out_.data() + at;
    const char* source = ascii.data();
    const char* const end = source + ascii.size();
#if defined(__SSE2__)
    // Most of a style sheet is fixed ASCII text: widened sixteen characters at a time.
    const __m128i zero = _mm_setzero_si128();
    for (; end - source >= 16; source += 16, dest += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; source < end; ++source) {
        *dest++ = static_cast<char16_t>(static_cast<unsigned char>(*source));
    }
}

void CodeWriter::Put(std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

} // namespace corvane::codegen
