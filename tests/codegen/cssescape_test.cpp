#include "codegen/cssescape.h"
#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

TEST(CssEscape, FontFamilyStaysPlainOnlyForIdentifiers)
{
    const struct
    {
        const char16_t* name;
        const char16_t* family;
    } cases[] = {
        // Written as they stand, as always.
        {u"Arial", u"Arial"},
        {u"Times New Roman", u"Times New Roman"},
        {u"-apple-system", u"-apple-system"},
        {u"Noto_Sans CJK", u"Noto_Sans CJK"},
        {u"D\u00e9j\u00e0 Vu", u"D\u00e9j\u00e0 Vu"},
        {u"serif", u"serif"},
        // Not identifiers, or not separated by single spaces.
        {u"Font 3D", u"\"Font 3D\""},
        {u"Evil;} body { color: red", u"\"Evil;} body { color: red\""},
        {u"Two  Spaces", u"\"Two  Spaces\""},
        {u" Leading", u"\" Leading\""},
        {u"Trailing ", u"\"Trailing \""},
        {u"--custom", u"\"--custom\""},
        {u"-", u"\"-\""},
        {u"", u"\"\""},
        // Keywords a family name without quotes may not be, in any case and any position.
        {u"inherit", u"\"inherit\""},
        {u"INITIAL", u"\"INITIAL\""},
        {u"Unset", u"\"Unset\""},
        {u"revert", u"\"revert\""},
        {u"revert-layer", u"\"revert-layer\""},
        {u"My default", u"\"My default\""},
        {u"Inheritance", u"Inheritance"},
        // A generic family's keyword at the start would be read as that family, the rest as stray words.
        {u"Serif Display", u"\"Serif Display\""},
        {u"Cursive Standard", u"\"Cursive Standard\""},
        {u"monospace Typewriter", u"\"monospace Typewriter\""},
        {u"SYSTEM-UI Text", u"\"SYSTEM-UI Text\""},
        {u"Display Serif", u"Display Serif"},
        {u"Monospaced Pro", u"Monospaced Pro"},
        // Escapes inside the quotes: the string cannot end early, and the style element cannot end.
        {u"Say \"Hi\"", u"\"Say \\\"Hi\\\"\""},
        {u"Back\\slash", u"\"Back\\\\slash\""},
        {u"</style><script>", u"\"\\3c /style>\\3c script>\""},
        {u"Tab\tLine\nEnd\x7f", u"\"Tab\\9 Line\\a End\\7f \""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CssFontFamily(c.name)), Utf8(c.family)) << Utf8(c.name);
    }
    // A family only named like a generic one is no generic family: it keeps the fallback.
    EXPECT_EQ(Utf8(CssFontFamilyWithFallback(u"Serif Display")), "\"Serif Display\", sans-serif");
    EXPECT_EQ(Utf8(CssFontFamilyWithFallback(u"monospace")), "monospace");
}

TEST(CssEscape, IconContentFromTheGlyphCode)
{
    const struct
    {
        const char16_t* code;
        const char16_t* content;
    } cases[] = {
        // Two to six hexadecimal digits, as they stand.
        {u"e190", u"\\e190"},
        {u"E88A", u"\\E88A"},
        {u"41", u"\\41"},
        {u"10ffff", u"\\10ffff"},
        // One character is the glyph itself.
        {u"4", u"4"},
        {u"a", u"a"},
        {u"\"", u"\\\""},
        {u"\\", u"\\\\"},
        {u"<", u"\\3c "},
        {u"\n", u"\\a "},
        {u"\xe88a", u"\xe88a"},
        // Other text: the code unit the glyph look-up reads, in lower case with four digits or more.
        {u"0xE190", u"\\e190"},
        {u" e190", u"\\e190"},
        {u"1e88a00", u"\\8a00"},
        {u"e19z", u"\\0e19"},
        {u"zz", u"\\0000"},
        // No code.
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CssIconContent(c.code)), Utf8(c.content)) << Utf8(c.code);
    }
}

} // namespace
} // namespace corvane::codegen::testing
