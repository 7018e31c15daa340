/*
 * Checks the small string helpers: adding to a list without duplicates, picking a field by its
 * index, replacing text and comparing without case. Each is called directly on short literals,
 * with tables where the edge cases are many.
 */
#include "sdk/textcodec.h"
#include "text/caseless.h"
#include "text/fields.h"

#include <gtest/gtest.h>

namespace corvane::text {
namespace {

using sdk::StringList;

// Case counts, so arial and Arial are two entries, and the empty string is an entry like any
// other, added once.
TEST(TextTest, AddUniqueComparesExactly)
{
    StringList list = {u"arial"};
    AddUnique(list, u"Arial");
    AddUnique(list, u"Arial");
    AddUnique(list, u"arial");
    AddUnique(list, u"");
    AddUnique(list, u"");
    EXPECT_EQ(list, (StringList{u"arial", u"Arial", u""}));
}

// Fields count from 0, and two separators in a row enclose an empty one: in a||b field 1 is empty
// and field 2 is b. An index past the end or below zero also gives an empty string, so a caller
// cannot tell a missing field from an empty one.
TEST(TextTest, ExtractField)
{
    struct Case
    {
        const char16_t* text;
        std::int32_t index;
        char16_t separator;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"png|images", 0, u'|', u"png"},
        {u"png|images", 1, u'|', u"images"},
        {u"png|images", 2, u'|', u""},
        {u"a||b", 1, u'|', u""},
        {u"a||b", 2, u'|', u"b"},
        {u"a|", 1, u'|', u""},
        {u"|a", 0, u'|', u""},
        {u"plain", 0, u'|', u"plain"},
        {u"plain", 1, u'|', u""},
        {u"", 0, u'|', u""},
        {u"a.b", -1, u'.', u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractField(c.text, c.index, c.separator), c.expected)
            << sdk::ToUtf8(c.text) << " field " << c.index;
    }
}

TEST(TextTest, ReplaceAllIsOnePassLeftToRight)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"a.vtx/b.vtx", u".vtx", u".pdf", u"a.pdf/b.pdf"},
        {u"aaa", u"aa", u"b", u"ba"}, // non-overlapping, from the left
        {u"xy", u"x", u"xx", u"xxy"}, // a replacement is not searched again
        {u"abc", u"", u"z", u"abc"},  // nothing to find
        {u"abc", u"d", u"z", u"abc"},
        {u"$W$ $W$", u"$W$", u"", u" "},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << sdk::ToUtf8(c.text);
    }
    // The same function takes narrow strings, and it replaces matches in the middle as well as at
    // the end.
    std::string narrow = "C.vtx64.vtx";
    ReplaceAll(narrow, ".vtx", ".pdf");
    EXPECT_EQ(narrow, "C.pdf64.pdf");
}

TEST(TextTest, CaselessEqualFoldsAsciiAndLatin1Only)
{
    EXPECT_TRUE(CaselessEqual(u"GLYPHICONS Halflings", u"glyphicons halflings"));
    EXPECT_TRUE(CaselessEqual(u"\u00C9t\u00C9", u"\u00E9t\u00E9"));
    // The two are 0x20 apart, just like a Latin-1 letter and its lower case, so folding by that
    // offset alone would make them equal.
    EXPECT_FALSE(CaselessEqual(u"\u00D7", u"\u00F7")); // the multiplication sign is no letter
    EXPECT_FALSE(CaselessEqual(u"\u0391", u"\u03B1")); // Greek is not folded
    EXPECT_FALSE(CaselessEqual(u"icons", u"icon"));
}

} // namespace
} // namespace corvane::text
