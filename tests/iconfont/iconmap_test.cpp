/*
 * Checks the icon lists and glyph lookups of IconFontObject. A list entry is "name|code", and the
 * list for a font comes from a built-in table, from a map file in the font's library folder or,
 * when neither gives an entry, from the 94 keyboard characters. GetIconFontGlyph finds a name
 * ignoring case, turns its code into one character and keeps the answer in glyphCache. The tests
 * write map files into a temporary library and compare whole lists, list ends or single glyphs.
 */
#include "iconfont/iconfontobject.h"
#include "sdk/textcodec.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace corvane::tests {
namespace {

using iconfont::testing::IconFontObject;
using sdk::String;
using sdk::StringList;

using test::FolderText;
using test::FontLibrary;
using test::RealFontLibrary;

// GetIconFontMap adds to the list it is given, so each call here starts from an empty one.
StringList MapOf(IconFontObject& object, const String& font)
{
    StringList list;
    object.GetIconFontMap(font, list);
    return list;
}

class IconMapTest : public ::testing::Test
{
protected:
    // Both members exist by the time this body runs. The library is declared first and so outlives
    // the object that points into it.
    IconMapTest() { object.fontLibraryFolder = library.Text(); }

    FontLibrary library;
    IconFontObject object;
};

TEST_F(IconMapTest, BuiltInSourcesAreChosenByExactNames)
{
    struct Case
    {
        const char16_t* font;
        std::size_t size;
        const char16_t* first;
        const char16_t* last;
    };
    // Case matters differently by font: the Glyphicons name is found in capitals and in small
    // letters, while "Material icons" and "font awesome" miss their tables and get the 94 keyboard
    // entries.
    const Case cases[] = {
        {u"Font Awesome", 636, u"500px|f26e", u"youtube-square|f166"},
        {u"Material Icons", 932, u"3d rotation|e84d", u"zoom out map|e56b"},
        {u"GLYPHICONS HALFLINGS", 260, u"002a|002a", u"e260|e260"},
        {u"glyphicons halflings", 260, u"002a|002a", u"e260|e260"},
        // Not the built-in names: no folder of that name, so the keyboard characters.
        {u"FontAwesome", 94, u"a|a", u"?|?"},
        {u"Material icons", 94, u"a|a", u"?|?"},
        {u"font awesome", 94, u"a|a", u"?|?"},
    };
    for (const Case& c : cases) {
        const StringList map = MapOf(object, c.font);
        ASSERT_EQ(map.size(), c.size) << sdk::ToUtf8(c.font);
        EXPECT_EQ(map.front(), c.first) << sdk::ToUtf8(c.font);
        EXPECT_EQ(map.back(), c.last) << sdk::ToUtf8(c.font);
    }
    const StringList awesome = MapOf(object, u"Font Awesome");
    EXPECT_EQ(std::count(awesome.begin(), awesome.end(), u"glass|f000"), 1);
}

TEST_F(IconMapTest, KeyboardCharactersAreEveryPrintableAsciiButTheSpaceInKeyboardOrder)
{
    const StringList map = MapOf(object, u"Missing");
    ASSERT_EQ(map.size(), 94u);
    std::set<char16_t> seen;
    for (const String& entry : map) {
        ASSERT_EQ(entry.size(), 3u);
        EXPECT_EQ(entry[0], entry[2]);
        EXPECT_EQ(entry[1], u'|');
        EXPECT_GT(entry[0], u' ');
        EXPECT_LT(entry[0], 0x7f);
        seen.insert(entry[0]);
    }
    // The codes above the space and below 0x7f number 0x7e - 0x21 + 1 = 94, so 94 different ones
    // in that range mean that none is left out.
    EXPECT_EQ(seen.size(), 94u);
    // The order is 26 small letters, 26 capitals from 26, the digits 1 to 9 and 0 from 52, 11
    // signs typed without shift from 62, and 21 shifted signs from 73, which ends at 93.
    EXPECT_EQ(map[26], u"A|A");
    EXPECT_EQ(map[52], u"1|1");
    EXPECT_EQ(map[61], u"0|0");
    EXPECT_EQ(map[62], u"`|`");
    EXPECT_EQ(map[72], u"/|/");
    EXPECT_EQ(map[73], u"~|~");
}

TEST_F(IconMapTest, RealIjmapOfAFontNamedAfterItsFolder)
{
    object.fontLibraryFolder = FolderText(RealFontLibrary());
    const StringList map = MapOf(object, u"Material Design Icons");
    ASSERT_EQ(map.size(), 932u);
    // The capital R tells this map from the built-in Material Icons table, which has the same 932
    // entries but writes "3d rotation".
    EXPECT_EQ(map[0], u"3d Rotation|e84d");
    EXPECT_EQ(map[1], u"Ac Unit|eb3b");
    EXPECT_EQ(object.GetIconFontGlyph(u"Material Design Icons", u"3D ROTATION"), String(1, u'\xe84d'));
}

TEST_F(IconMapTest, MapFileRules)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files; // an empty text makes a folder
        StringList map;                                         // empty: the keyboard characters
    };
    const Case cases[] = {
        {"every member of an icon names it",
         {{"f.json", R"({"icons":{"f101":{"name":"arrow","alias":"pointer"},"f102":{"name":"x"}}})"}},
         {u"arrow|f101", u"pointer|f101", u"x|f102"}},
        {"names are entity-decoded, codes are not",
         {{"f.json", R"({"icons":{"a&amp;b":{"name":"Q&amp;A"}}})"}},
         {u"Q&A|a&amp;b"}},
        {"the icons member is found ignoring case, other members are ignored",
         {{"f.json", R"({"meta":{"x":{"name":"no"}},"ICONS":{"e001":{"name":"yes"}}})"}},
         {u"yes|e001"}},
        {"json wins over ijmap",
         {{"f.json", R"({"icons":{"1":{"n":"json"}}})"}, {"f.ijmap", R"({"icons":{"2":{"n":"ijmap"}}})"}},
         {u"json|1"}},
        {"ijmap when there is no json", {{"f.ijmap", R"({"icons":{"2":{"n":"ijmap"}}})"}}, {u"ijmap|2"}},
        {"extension ignoring case", {{"F.JSON", R"({"icons":{"3":{"n":"upper"}}})"}}, {u"upper|3"}},
        {"first json by name",
         {{"b.json", R"({"icons":{"b":{"n":"b"}}})"}, {"a.json", R"({"icons":{"a":{"n":"a"}}})"}},
         {u"a|a"}},
        {"a json folder hides the ijmap",
         {{"dir.json", ""}, {"f.ijmap", R"({"icons":{"2":{"n":"ijmap"}}})"}},
         {}},
        {"invalid json", {{"f.json", R"({"icons":{"1":{"n":"x"})"}}, {}},
        {"no icons member", {{"f.json", R"({"glyphs":{"1":{"n":"x"}}})"}}, {}},
        {"icons without fields", {{"f.json", R"({"icons":{"1":{}}})"}}, {}},
    };
    for (const Case& c : cases) {
        // A new library for each case keeps one case's files from being picked up by the next; the
        // object is then pointed away from the fixture's own library.
        FontLibrary folder;
        for (const auto& [name, text] : c.files) {
            if (text.empty()) {
                folder.MakeFolder("Font/" + name);
            } else {
                folder.Write("Font/" + name, text);
            }
        }
        object.fontLibraryFolder = folder.Text();
        const StringList map = MapOf(object, u"Font");
        // An empty expected map stands for the fallback, so the keyboard list is recognised by its
        // size and first entry.
        if (c.map.empty()) {
            EXPECT_EQ(map.size(), 94u) << c.label;
            EXPECT_EQ(map.front(), u"a|a") << c.label;
        } else {
            EXPECT_EQ(map, c.map) << c.label;
        }
    }
}

TEST_F(IconMapTest, EntriesAlreadyInTheListStayAndKeepTheKeyboardOut)
{
    StringList list = {u"mine|1"};
    // The fallback depends on the list being empty, not on the font having given nothing: one
    // entry from the caller is enough to suppress it. Built-in entries are still appended, 1 + 636
    // = 637.
    object.GetIconFontMap(u"Missing", list);
    EXPECT_EQ(list, StringList{u"mine|1"});
    object.GetIconFontMap(u"Font Awesome", list);
    ASSERT_EQ(list.size(), 637u);
    EXPECT_EQ(list[1], u"500px|f26e");
}

TEST_F(IconMapTest, GlyphCodesAreOneCharacterOrHexadecimal)
{
    // The text is split because a raw string would keep \xC4 as four characters; the ordinary
    // literal in the middle puts the single byte into the file.
    library.Write("Codes/map.json",
                  R"({"icons":{)"
                  R"("41":{"n":"letter"},"4":{"n":"digit"},"e88a":{"n":"home"},"E88B":{"n":"upper"},)"
                  R"(" 0x41":{"n":"prefixed"},"-1":{"n":"negative"},"zz":{"n":"nodigits"},)"
                  R"("1e88a":{"n":"wide"},"41g":{"n":"trailing"},"0041":{"n":")"
                  "\xC4"
                  R"(rger"}}})");
    struct Case
    {
        const char16_t* name;
        String glyph;
    };
    // A code of one character is that character, so "4" is the digit and not U+0004. Longer codes
    // are read as hexadecimal up to the first unfit character and cut to 16 bits: 41g gives 0x41,
    // 1e88a gives 0xe88a, -1 gives 0xffff. With no digits the result is a string holding one null
    // character, which differs from the empty string for an unknown name; hence String(1, ...), as
    // a plain literal would end at the null.
    const Case cases[] = {
        {u"letter", u"A"},
        {u"digit", u"4"},
        {u"HOME", String(1, u'\xe88a')},
        {u"upper", String(1, u'\xe88b')},
        {u"Prefixed", u"A"},
        {u"negative", String(1, u'\xffff')},
        {u"nodigits", String(1, u'\0')},
        {u"wide", String(1, u'\xe88a')},
        {u"trailing", u"A"},
        // The file is Windows-1252: C4 is the capital A with diaeresis.
        {u"\u00e4rger", u"A"},
        {u"unknown", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.GetIconFontGlyph(u"Codes", c.name), c.glyph) << sdk::ToUtf8(c.name);
    const StringList map = MapOf(object, u"Codes");
    EXPECT_NE(std::find(map.begin(), map.end(), u"upper|E88B"), map.end()) << "the code stays as written";
}

TEST_F(IconMapTest, GlyphsAreCachedUnderFontAndNameButMissesAreNot)
{
    EXPECT_EQ(object.GetIconFontGlyph(u"Font Awesome", u"GLASS"), String(1, u'\xf000'));
    EXPECT_EQ(object.glyphCache.at(u"Font Awesome|GLASS"), String(1, u'\xf000'));

    library.Write("Drip/map.json", R"({"icons":{"41":{"n":"x"}}})");
    EXPECT_EQ(object.GetIconFontGlyph(u"Drip", u"x"), u"A");
    EXPECT_EQ(object.GetIconFontGlyph(u"Drip", u"y"), u"");
    library.Write("Drip/map.json", R"({"icons":{"42":{"n":"x"},"43":{"n":"y"}}})");
    // The cached answer stands; the miss was not cached, and a new key reads the changed file.
    EXPECT_EQ(object.GetIconFontGlyph(u"Drip", u"x"), u"A");
    EXPECT_EQ(object.GetIconFontGlyph(u"Drip", u"y"), u"C");
    EXPECT_EQ(object.GetIconFontGlyph(u"Drip", u"X"), u"B");
    // The four keys are GLASS, x, y and X: the name is stored in the case it was asked for, so x
    // and X can hold different answers.
    EXPECT_EQ(object.glyphCache.size(), 4u);
}

} // namespace
} // namespace corvane::tests
