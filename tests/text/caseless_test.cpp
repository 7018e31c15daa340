#include "text/caseless.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

TEST(CaselessEqual, FoldsTheLettersOfAsciiAndLatin1Only)
{
    const struct
    {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    } cases[] = {
        {u"Home", u"hOME", true},
        {u"", u"", true},
        {u"home", u"homes", false},
        // Latin-1 letters on both sides of the multiplication sign, and the last one.
        {u"\u00c0", u"\u00e0", true}, // À à
        {u"\u00d6", u"\u00f6", true}, // Ö ö
        {u"\u00d8", u"\u00f8", true}, // Ø ø
        {u"\u00de", u"\u00fe", true}, // Þ þ
        // × and ÷ sit where a letter and its lower case would, but are no letters.
        {u"\u00d7", u"\u00f7", false},
        {u"\u00f7", u"\u00d7", false},
        // Outside the two ranges nothing folds: ß and ÿ have no partner there, Ā ā are beyond Latin-1.
        {u"\u00df", u"\u00ff", false},
        {u"\u0100", u"\u0101", false},
        {u"@", u"`", false},
        {u"[", u"{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaselessEqual(c.a, c.b), c.equal) << int(c.a[0]) << " / " << int(c.b[0]);
    }
}

} // namespace
} // namespace corvane::text
