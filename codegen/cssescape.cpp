#include "codegen/cssescape.h"

#include "iconfont/glyphcode.h"
#include "sdk/asciitext.h"

#include <array>

namespace corvane::codegen {

namespace {

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// CSS's name-start and name code points, without escapes.
bool IsNameStart(char16_t c)
{
    // Works on UTF-16 code units, so both halves of a surrogate pair pass as name characters.
    return IsAsciiLetter(c) || c == u'_' || c >= 0x80;
}

bool IsNameCharacter(char16_t c)
{
    return IsNameStart(c) || IsDigit(c) || c == u'-';
}

// Whether the word is one of the keywords, compared as CSS compares keywords: ASCII letters without
// regard to case.
template <std::size_t N>
bool IsOneOf(std::u16string_view word, const std::array<std::u16string_view, N>& keywords)
{
    for (const std::u16string_view keyword : keywords) {
        if (keyword.size() == word.size()) {
            bool same = true;
            for (std::size_t i = 0; i < word.size() && same; ++i) {
                same = sdk::LowerAscii(word[i]) == keyword[i];
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// A keyword that a family name written without quotes may not be.
bool IsReservedKeyword(std::u16string_view word)
{
    // Tested on each word of a family name, not just on the whole: "Default Sans" is quoted
    // because of its first word.
    static constexpr std::array<std::u16string_view, 6> kReserved = {u"inherit", u"initial",      u"unset",
                                                                     u"revert",  u"revert-layer", u"default"};
    return IsOneOf(word, kReserved);
}

// The generic families, which every browser can show.
bool IsGenericFamily(std::u16string_view word)
{
    static constexpr std::array<std::u16string_view, 13> kGeneric = {
        u"serif",         u"sans-serif", u"monospace", u"cursive",      u"fantasy",  u"system-ui", u"math",
        u"ui-sans-serif", u"ui-serif",   u"emoji",     u"ui-monospace", u"fangsong", u"ui-rounded"};
    return IsOneOf(word, kGeneric);
}

// An identifier without escapes; one that starts with "--" is left to quoting, which always holds.
bool IsIdentifier(std::u16string_view word)
{
    // One leading hyphen is skipped and the next character must start a name. "-" alone and the
    // empty word fail on length, "--x" on its second hyphen.
    std::size_t at = word.size() > 0 && word[0] == u'-' ? 1 : 0;
    if (at == word.size() || !IsNameStart(word[at])) {
        return false;
    }
    for (; at < word.size(); ++at) {
        if (!IsNameCharacter(word[at])) {
            return false;
        }
    }
    return true;
}

void AppendHexEscape(std::u16string& out, std::uint32_t code, int minimumDigits, bool space)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char16_t digits[8];
    int count = 0;
    // The lowest digit comes first, so the buffer is read backwards below: 0x3c is stored as "c3"
    // and written as "\3c". The body runs at least once, which gives code 0 its digit. Eight
    // places hold any 32-bit code, as long as minimumDigits is no more than 8.
    do {
        digits[count++] = char16_t(kDigits[code & 15]);
        code >>= 4;
    } while (code != 0 || count < minimumDigits);
    out += u'\\';
    while (count > 0) {
        out += digits[--count];
    }
    if (space) {
        out += u' ';
    }
}

} // namespace

std::u16string CssStringText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'<' || c < 0x20 || c == 0x7f) {
            // The space ends the escape; without it a following "a" would be read as one more
            // hexadecimal digit.
            AppendHexEscape(out, c, 1, true);
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string CssFontFamily(std::u16string_view name)
{
    bool plain = !name.empty();
    for (std::size_t start = 0; plain && start <= name.size();) {
        std::size_t end = name.find(u' ', start);
        if (end == std::u16string_view::npos) {
            end = name.size();
        }
        const std::u16string_view word = name.substr(start, end - start);
        plain = IsIdentifier(word) && !IsReservedKeyword(word);
        // Browsers read a generic family's keyword as that family, whatever follows: "Serif Display"
        // without quotes would be a generic family and a stray word, and the declaration would be dropped.
        plain = plain && !(start == 0 && end < name.size() && IsGenericFamily(word));
        start = end + 1;
    }
    if (plain) {
        return std::u16string(name);
    }
    return u"\"" + CssStringText(name) + u"\"";
}

std::u16string CssFontFamilyWithFallback(std::u16string_view name)
{
    std::u16string family = CssFontFamily(name);
    // The whole name is compared, in any letter case, so "Serif" stands alone while "Noto Serif"
    // gets the fallback.
    if (!IsGenericFamily(name)) {
        family += u", sans-serif";
    }
    return family;
}

std::u16string CssIconContent(std::u16string_view code)
{
    if (code.empty()) {
        return {};
    }
    if (code.size() == 1) {
        return CssStringText(code);
    }
    bool hexadecimal = code.size() <= 6;
    for (std::size_t i = 0; hexadecimal && i < code.size(); ++i) {
        hexadecimal = sdk::IsHexDigit(code[i]);
    }
    if (hexadecimal) {
        return u"\\" + std::u16string(code);
    }
    std::u16string out;
    AppendHexEscape(out, iconfont::GlyphFromCode(code).front(), 4, false);
    return out;
}

} // namespace corvane::codegen
