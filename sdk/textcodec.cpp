#include "sdk/textcodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::sdk {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Windows-1252 at 0x80..0x9F; the rest of the code page equals Latin-1. The five unassigned
// bytes keep their own value, as the system's conversion does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf16(String& out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // The 20 bits left after the subtraction are split in halves: U+1F600 leaves 0xF600,
        // giving 0xD83D and 0xDE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// Stores code's UTF-8 sequence at out and returns its end.
char* PutUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Narrows the ASCII units at the start of text to out, sixteen at a time, and returns their number: it
// stops before the last fewer than sixteen units or a block of sixteen holding one above ASCII.
std::size_t NarrowAscii(std::u16string_view text, char* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; text.size() - i >= 16; i += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 8));
        const __m128i above = _mm_and_si128(_mm_or_si128(first, second), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
#else
    for (; text.size() - i >= 16; i += 16) {
        char16_t any = 0;
        for (std::size_t k = 0; k < 16; ++k)
            any |= text[i + k];
        if (any >= 0x80)
            break;
        for (std::size_t k = 0; k < 16; ++k)
            out[i + k] = static_cast<char>(text[i + k]);
    }
#endif
    return i;
}

} // namespace

String FromUtf8(std::string_view utf8)
{
    // Each maximal ill-formed subsequence becomes one replacement character, so overlong forms,
    // encoded surrogates and values above U+10FFFF never get through.
    String out;
    // One unit per byte is enough: four bytes give at most two units for a valid sequence, and a
    // replacement consumes at least one byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i++]);
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        int trail = 0;
        char32_t code = 0;
        // The range allowed for the next trailing byte; some lead bytes narrow it below, for the
        // first trailing byte alone.
        std::uint8_t lower = 0x80;
        std::uint8_t upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            code = lead & 0x0F;
            if (lead == 0xE0)
                lower = 0xA0;
            if (lead == 0xED)
                upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            code = lead & 0x07;
            if (lead == 0xF0)
                lower = 0x90;
            if (lead == 0xF4)
                upper = 0x8F;
        } else {
            // Stray trailing bytes, C0, C1 and F5 upwards cannot start a sequence, so each is
            // replaced on its own.
            out.push_back(kReplacement);
            continue;
        }
        bool complete = true;
        for (; trail > 0; --trail) {
            const auto next = i < utf8.size() ? static_cast<std::uint8_t>(utf8[i]) : 0;
            if (i >= utf8.size() || next < lower || next > upper) {
                // The byte that does not fit stays unread and is tried as the next lead: E2 82 41
                // gives U+FFFD and then "A".
                complete = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
            ++i;
            lower = 0x80;
            upper = 0xBF;
        }
        if (complete)
            AppendUtf16(out, code);
        else
            out.push_back(kReplacement);
    }
    return out;
}

std::string ToUtf8(std::u16string_view text)
{
    // Sized for one byte a code unit, as ASCII takes, and written in place: the page code of a large
    // menu is megabytes, and a push_back a byte cost more than the rest of the conversion.
    std::string out(text.size(), '\0');
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t ascii = NarrowAscii(text.substr(i), out.data() + at);
        i += ascii;
        at += ascii;
        if (i == text.size())
            break;
        char32_t code = text[i];
        if (code < 0x80) {
            out[at++] = static_cast<char>(code);
            continue;
        }
        // Room for the longest sequence and a byte for each unit after it.
        const std::size_t need = at + 4 + (text.size() - i - 1);
        if (need > out.size())
            out.resize(std::max(need, 2 * out.size()));
        if (IsHighSurrogate(code) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            code = kReplacement;
        }
        at = PutUtf8(out.data() + at, code) - out.data();
    }
    out.resize(at);
    return out;
}

String FromWindows1252(std::string_view bytes)
{
    String out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would miss
        // the range test and the table index.
        const auto byte = static_cast<std::uint8_t>(c);
        out.push_back(byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t{byte});
    }
    return out;
}

std::filesystem::path ToPath(std::u16string_view text)
{
    std::string utf8 = ToUtf8(text);
    // Working on the bytes is enough, since every byte of a multi-byte UTF-8 sequence is 0x80 or
    // above and cannot equal a backslash.
    for (char& c : utf8) {
        if (c == '\\')
            c = '/';
    }
    return std::filesystem::path(std::move(utf8));
}

} // namespace corvane::sdk
