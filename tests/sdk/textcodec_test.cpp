/*
 * Runs the conversions between UTF-8, Windows-1252, UTF-16 text and file paths against bytes
 * written out by hand. The UTF-8 tests walk tables in both directions, and ill-formed input has to
 * come out as U+FFFD rather than fail or vanish. The Windows-1252 test sends all 256 byte values
 * through in one string, and the path test covers separators and a non-ASCII name. The tests share
 * no state and can run in any order.
 */
#include "sdk/textcodec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace corvane::sdk {
namespace {

TEST(TextCodecTest, FromUtf8)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        String expected;
    };
    // The number of replacements depends on how far a sequence stays valid. E2 82 could still
    // begin a three-byte character, so it gives one U+FFFD before the z; C0 can begin nothing
    // valid, so C0 AF gives two.
    const Case cases[] = {
        {"ascii", "Arial", u"Arial"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
        {"embedded nul", std::string("a\0b", 3), String(u"a\0b", 3)},
        // Ill-formed input: one replacement per maximal ill-formed subsequence.
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated sequence before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"truncated at end", "ok\xF0\x9F\x98", u"ok\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromUtf8(c.utf8), c.expected);
    }
}

TEST(TextCodecTest, ToUtf8)
{
    struct Case
    {
        const char* name;
        String text;
        std::string expected;
    };
    // The literal with the lone high surrogate is split before the b, a hex digit that would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {"ascii", u"999", "999"},
        {"bmp and astral", u"\u00E9\u20AC\U0001F600", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"lone high surrogate",
         String(u"a\xD83D"
                u"b"),
         "a\xEF\xBF\xBD"
         "b"},
        {"lone low surrogate at end", String(u"a\xDE00"), "a\xEF\xBF\xBD"},
        {"reversed pair", String(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf8(c.text), c.expected);
    }
    // Long texts whose bytes outgrow one a code unit many times over, the last character a pair.
    for (const auto& [unit, bytes] : {std::pair<String, std::string>(u"\u20AC", "\xE2\x82\xAC"),
                                      {u"a\u00E9", "a\xC3\xA9"},
                                      {u"\U0001F600", "\xF0\x9F\x98\x80"}}) {
        // A thousand euro signs are 1000 code units but 3000 bytes, so a buffer sized by code
        // units would be too small.
        String text;
        std::string expected;
        for (int i = 0; i < 1000; ++i) {
            text += unit;
            expected += bytes;
        }
        EXPECT_EQ(ToUtf8(text), expected);
    }
}

TEST(TextCodecTest, Windows1252)
{
    std::string all;
    // The counter is an int because an unsigned 8-bit one could not reach 256 and end the loop.
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const String wide = FromWindows1252(all);
    ASSERT_EQ(wide.size(), 256u);

    // The 0x80..0x9F block differs from Latin-1; everything else is the same code point.
    const String high =
        u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D"
        u"\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161"
        u"\u203A\u0153\u009D\u017E\u0178";
    EXPECT_EQ(wide.substr(0x80, 32), high);
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80 || byte > 0x9F) {
            EXPECT_EQ(wide[byte], static_cast<char16_t>(byte)) << byte;
        }
    }
}

TEST(TextCodecTest, ToPath)
{
    EXPECT_EQ(ToPath(u"/srv/site/images/logo.png").string(), "/srv/site/images/logo.png");
    // Backslashes turn into slashes, also at the end, where the separator is kept.
    EXPECT_EQ(ToPath(u"/srv/site\\images\\").string(), "/srv/site/images/");
    EXPECT_EQ(ToPath(u"/tmp/caf\u00E9").string(), "/tmp/caf\xC3\xA9");
}

} // namespace
} // namespace corvane::sdk
