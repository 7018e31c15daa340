#include "codegen/codewriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::codegen {

namespace {

// count ASCII characters from source as UTF-16 at out. Most of a style sheet is fixed ASCII text in
// fragments of a few characters: those take two overlapping loads and stores instead of a loop.
[[gnu::always_inline]] inline char16_t* Widen(char16_t* out, const char* source, std::size_t count)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (count >= 16) {
        const char* const last = source + count - 16;
        for (;;) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            if (source == last) {
                return out + 16;
            }
            // The last block may overlap the one before; it writes the same characters again.
            const std::size_t step = static_cast<std::size_t>(last - source) < 16 ? last - source : 16;
            source += step;
            out += step;
        }
    }
    if (count >= 8) {
        const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source));
        const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + count - 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 8), _mm_unpacklo_epi8(tail, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(head, zero));
        return out + count;
    }
    if (count >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, source, 4);
        std::memcpy(&tail, source + count - 4, 4);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + count - 4),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(tail)), zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(head)), zero));
        return out + count;
    }
    if (count >= 2) {
        // Two characters from each end, which may be the same ones.
        const auto unit = [](const char* c) { return static_cast<char16_t>(static_cast<unsigned char>(*c)); };
        const char16_t a = unit(source);
        const char16_t b = unit(source + 1);
        const char16_t c = unit(source + count - 2);
        const char16_t d = unit(source + count - 1);
        out[0] = a;
        out[1] = b;
        out[count - 2] = c;
        out[count - 1] = d;
        return out + count;
    }
    if (count == 1) {
        *out = static_cast<char16_t>(static_cast<unsigned char>(*source));
    }
    return out + count;
#else
    for (const char* const end = source + count; source < end; ++source) {
        *out++ = static_cast<char16_t>(static_cast<unsigned char>(*source));
    }
    return out;
#endif
}

} // namespace

CodeWriter::Piece::Piece(std::int64_t value)
{
    const auto result = std::to_chars(digits_, digits_ + sizeof digits_, value);
    size_ = static_cast<std::size_t>(result.ptr - digits_);
}

void CodeWriter::Grow(std::size_t count)
{
    // Zeroing a chunk at a time costs one call where every line would cost one: the chunk stays within
    // what the string has reserved, and past it the string's own doubling applies.
    constexpr std::size_t kChunk = 4096;
    const std::size_t needed = length_ + count;
    out_.resize(std::max(needed, std::min(out_.capacity(), needed + kChunk)));
}

void CodeWriter::Write(std::initializer_list<Piece> pieces, bool lineEnd)
{
    std::size_t total = lineEnd ? 2 : 0;
    for (const Piece& piece : pieces) {
        total += piece.size_;
    }
    char16_t* out = Room(total);
    length_ += total;
    for (const Piece& piece : pieces) {
        if (piece.wide_ != nullptr) {
            std::memcpy(out, piece.wide_, piece.size_ * sizeof(char16_t));
            out += piece.size_;
        } else {
            out = Widen(out, piece.ascii_ != nullptr ? piece.ascii_ : piece.digits_, piece.size_);
        }
    }
    if (lineEnd) {
        out[0] = u'\r';
        out[1] = u'\n';
    }
}

} // namespace corvane::codegen
