/*
 * Checks the icon name tables and the lookups built on them. The lookup tests run small case lists
 * with literal results, covering first and last rows, near misses and the empty name. The table
 * tests walk the rows themselves, and two of them compare the rows with an installed font and an
 * installed code point list, so those files must be present for them to pass.
 */
#include "iconfont/icontables.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace corvane::iconfont {
namespace {

// One UTF-16 unit is enough because the code points used here all lie below 0x10000; a higher one
// would need a surrogate pair.
std::u16string Glyph(char16_t codeUnit)
{
    return std::u16string(1, codeUnit);
}

TEST(IconTablesTest, FontAwesomeGlyphLooksUpWholeNamesCaseSensitively)
{
    struct Case
    {
        const char* label;
        std::u16string_view name;
        std::u16string glyph;
    };
    const Case cases[] = {
        {"first row", u"500px", Glyph(0xf26e)},
        {"glass", u"glass", Glyph(0xf000)},
        {"genderless keeps the circle-thin glyph", u"genderless", Glyph(0xf1db)},
        {"circle-thin", u"circle-thin", Glyph(0xf1db)},
        {"gear is the listed alias", u"gear", Glyph(0xf013)},
        {"highest code point", u"font-awesome", Glyph(0xf2b4)},
        {"last row", u"youtube-square", Glyph(0xf166)},
        {"upper case finds nothing", u"Glass", u""},
        {"unlisted alias cog", u"cog", u""},
        {"prefix of a name", u"glas", u""},
        {"with the class prefix", u"fa-glass", u""},
        {"empty name", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontAwesomeGlyph(c.name), c.glyph) << c.label;
}

TEST(IconTablesTest, FontAwesomeRowsAreUniqueAndSkipOnlyTheMovedGenderlessGlyph)
{
    // Names must be unique, but code points may repeat: genderless and circle-thin share 0xf1db,
    // which the set counts once. The 633 below is therefore the number of distinct glyphs, not of
    // rows.
    std::set<std::u16string_view> names;
    std::set<std::uint32_t> codePoints;
    for (const IconTableRow& row : FontAwesomeIcons) {
        EXPECT_TRUE(names.insert(row.name).second) << "repeated name";
        EXPECT_GE(row.codePoint, 0xf000u);
        EXPECT_LE(row.codePoint, 0xf2b4u);
        codePoints.insert(row.codePoint);
    }
    EXPECT_EQ(codePoints.size(), 633u);
    EXPECT_EQ(codePoints.count(0xf22d), 0u);
}

TEST(IconTablesTest, EveryFontAwesomeCodePointHasAGlyphInTheInstalledFont)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const std::string file =
        (std::filesystem::path(CORVANE_FONT_AWESOME) / "fontawesome-webfont.ttf").string();
    ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << file;
    // FreeType returns index 0 for a character the font does not map, so any other index proves
    // that a glyph exists.
    for (const IconTableRow& row : FontAwesomeIcons)
        EXPECT_NE(FT_Get_Char_Index(face, row.codePoint), 0u) << std::hex << row.codePoint;
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(IconTablesTest, MaterialIconCodePointFallsBackToHome)
{
    struct Case
    {
        const char* label;
        std::u16string_view name;
        std::uint16_t codePoint;
    };
    const Case cases[] = {
        {"first row", u"3d rotation", 0xe84d}, {"ac unit", u"ac unit", 0xeb3b},
        {"last row", u"zoom out map", 0xe56b}, {"published spelling with underscore", u"3d_rotation", 0xe88a},
        {"upper case", u"Home", 0xe88a},       {"empty name", u"", 0xe88a},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaterialIconCodePoint(c.name), c.codePoint) << c.label;
        EXPECT_EQ(MaterialIconGlyph(c.name), Glyph(c.codePoint)) << c.label;
    }
}

TEST(IconTablesTest, MaterialIconsMatchTheInstalledCodePointList)
{
    std::ifstream list(std::filesystem::path(CORVANE_FONT_LIBRARY) / "Material Design Icons" / "codepoints");
    ASSERT_TRUE(list) << "run ./dev setup";
    std::size_t index = 0;
    std::string name;
    std::string code;
    while (list >> name >> code) {
        // Stops before the row access when the list is longer than the table; the size check after
        // the loop catches a list that is shorter.
        ASSERT_LT(index, MaterialIcons.size());
        // The list spells names with underscores, the table with spaces: "3d_rotation" must equal
        // the row "3d rotation".
        std::replace(name.begin(), name.end(), '_', ' ');
        const IconTableRow& row = MaterialIcons[index++];
        EXPECT_EQ(row.name, std::u16string(name.begin(), name.end())) << index;
        EXPECT_EQ(row.codePoint, std::stoul(code, nullptr, 16)) << name;
    }
    EXPECT_EQ(index, MaterialIcons.size());
}

TEST(IconTablesTest, GlyphiconsRunsSkipNonDecimalDigitsAndKeepRepeats)
{
    EXPECT_EQ(GlyphiconsCodePoints.front(), 0x002a);
    // The neighbours 14 and 15 show the jump from 0xe009 to 0xe010, leaving out 0xe00a to 0xe00f.
    EXPECT_EQ(GlyphiconsCodePoints[14], 0xe009);
    EXPECT_EQ(GlyphiconsCodePoints[15], 0xe010);
    EXPECT_EQ(GlyphiconsCodePoints.back(), 0xe260);
    for (std::uint16_t repeated : {0x00a5, 0x20bd}) {
        const auto first = std::find(GlyphiconsCodePoints.begin(), GlyphiconsCodePoints.end(), repeated);
        ASSERT_NE(first, GlyphiconsCodePoints.end());
        EXPECT_EQ(*(first + 1), repeated);
        EXPECT_EQ(std::count(GlyphiconsCodePoints.begin(), GlyphiconsCodePoints.end(), repeated), 2);
    }
    for (std::uint16_t value : GlyphiconsCodePoints) {
        // Values outside 0xe000 to 0xefff are exempt, since ones such as 0x20bd rightly contain
        // hex letters.
        if (value < 0xe000 || value >= 0xf000)
            continue;
        // Tests the three low hex digits: 0xe260 gives 0, 6 and 2 and passes, while 0xe00a would
        // give 10 and fail.
        for (int shift : {0, 4, 8})
            EXPECT_LE((value >> shift) & 0xf, 9) << std::hex << value;
    }
}

} // namespace
} // namespace corvane::iconfont
