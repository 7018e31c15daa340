/*
 * Checks the lookup of a glyph outline by icon name in SVG fonts, together with the em size and
 * advance width that come back through out parameters. Two helpers make the call and pack all
 * three values into one struct whose numbers start at a sentinel, so a test can tell a number that
 * was written from one left alone. The first two tests read the installed fonts; the last writes
 * small SVG texts into a temporary library, one per parsing rule, and ends with folders that do
 * not exist.
 */
#include "iconfont/iconfontobject.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::tests {
namespace {

using iconfont::testing::IconFontObject;
using sdk::String;
using sdk::StringList;

using test::FolderText;
using test::FontLibrary;
using test::RealFontAwesomeFolder;
using test::RealMaterialFolder;

// Differs from every number the cases expect, including the 0 that an unreadable number yields, so
// "not written" and "written as 0" stay distinct.
constexpr std::int32_t Untouched = -7;

// The case table fills this by position: path, em size, advance width. Swapping the two numbers
// would still compile.
struct Result
{
    String path;
    std::int32_t unitsPerEm = Untouched;
    std::int32_t advanceWidth = Untouched;
};

Result FontAwesomeSvg(IconFontObject& object, const String& name)
{
    Result result;
    result.path = object.GetFontAwesomeSVG(name, result.unitsPerEm, result.advanceWidth);
    return result;
}

Result MaterialIconSvg(IconFontObject& object, const String& name)
{
    Result result;
    result.path = object.GetMaterialIconSVG(name, result.unitsPerEm, result.advanceWidth);
    return result;
}

TEST(SvgFontGlyphTest, FontAwesomeGlyphFromTheInstalledSvgFont)
{
    IconFontObject object;
    object.fontAwesomeFolder = FolderText(RealFontAwesomeFolder());

    const Result glass = FontAwesomeSvg(object, u"glass");
    EXPECT_EQ(glass.path,
              u"M1699 1350q0 -35 -43 -78l-632 -632v-768h320q26 0 45 -19t19 -45t-19 -45t-45 -19h-896q-26 0 "
              u"-45 19t-19 45t19 45t45 19h320v768l-632 632q-43 43 -43 78q0 23 18 36.5t38 17.5t43 4h1408q23 "
              u"0 43 -4t38 -17.5t18 -36.5z");
    EXPECT_EQ(glass.unitsPerEm, 1792);
    EXPECT_EQ(glass.advanceWidth, 1536);

    // "genderless" is looked up by the code point of its row, the circle-thin glyph.
    EXPECT_EQ(FontAwesomeSvg(object, u"genderless").path, FontAwesomeSvg(object, u"circle-thin").path);
    // Two failed lookups would also compare equal, so the path must be shown to hold something.
    EXPECT_FALSE(FontAwesomeSvg(object, u"genderless").path.empty());

    // The match is exact here: "Glass" fails although "glass" exists. A failed name leaves both
    // numbers alone even though the font file is present, unlike the Material lookup below.
    for (const char16_t* unknown : {u"Glass", u"cog", u""}) {
        const Result none = FontAwesomeSvg(object, unknown);
        EXPECT_EQ(none.path, u"");
        EXPECT_EQ(none.unitsPerEm, Untouched);
        EXPECT_EQ(none.advanceWidth, Untouched);
    }
}

TEST(SvgFontGlyphTest, MaterialIconGlyphFromTheInstalledSvgFont)
{
    FontLibrary library;
    // The Material font is looked for in a subfolder of the library, so the installed file is
    // linked to that place.
    library.Link("Material Icons/MaterialIcons-Regular.svg",
                 RealMaterialFolder() / "MaterialIcons-Regular.svg");
    IconFontObject object;
    object.fontLibraryFolder = library.Text();

    const Result rotation = MaterialIconSvg(object, u"3d rotation");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(rotation.path.rfind(
                  u"M256 512c134 0 244 -103 255 -234h-32c-7 80 -57 147 -127 180l-29 -28l-81 81z", 0),
              0u);
    EXPECT_EQ(rotation.unitsPerEm, 512);
    EXPECT_EQ(rotation.advanceWidth, 512);
    EXPECT_FALSE(MaterialIconSvg(object, u"zoom out map").path.empty());
    // Underscores become spaces in the file's names, not in the requested one, so this spelling
    // finds nothing.
    EXPECT_EQ(MaterialIconSvg(object, u"3d_rotation").path, u"");
}

TEST(SvgFontGlyphTest, OutParametersAreWrittenOnlyWhatTheFileSupplies)
{
    struct Case
    {
        const char* label;
        const char* svg;
        Result expected;
    };
    // Values are picked up in document order until a glyph matches. In " -12.5px" the leading
    // space is skipped and reading stops at the point, giving -12; "em" has no digits and gives 0.
    const Case cases[] = {
        {"glyph names match ignoring case, underscores read as spaces",
         R"(<svg><defs><font horiz-adv-x="10"><font-face units-per-em="20"/>)"
         R"(<glyph glyph-name="3D_Rotation" d="M1 1"/><glyph glyph-name="3d_rotation" d="M2 2"/></font></defs></svg>)",
         {u"M1 1", 20, 10}},
        {"a glyph before the font-face leaves the em size alone",
         R"(<svg><defs><font horiz-adv-x="10"><glyph glyph-name="3d_rotation" d="M1 1"/>)"
         R"(<font-face units-per-em="20"/></font></defs></svg>)",
         {u"M1 1", Untouched, 10}},
        {"no matching glyph still sets what came before",
         R"(<svg><defs><font horiz-adv-x="10"><font-face units-per-em="20"/>)"
         R"(<glyph glyph-name="home" d="M1 1"/></font></defs></svg>)",
         {u"", 20, 10}},
        {"only the first defs is searched",
         R"(<svg><defs><style/></defs><defs><font horiz-adv-x="10"><glyph glyph-name="3d_rotation" d="M1 1"/>)"
         R"(</font></defs></svg>)",
         {u"", Untouched, Untouched}},
        {"names are compared case-sensitively",
         R"(<svg><defs><Font horiz-adv-x="10"><glyph glyph-name="3d_rotation" d="M1 1"/></Font></defs></svg>)",
         {u"", Untouched, Untouched}},
        {"numbers are read up to the first other character",
         R"(<svg><defs><font horiz-adv-x=" -12.5px"><font-face units-per-em="em"/>)"
         R"(<glyph glyph-name="3d_rotation" d="M1 1"/></font></defs></svg>)",
         {u"M1 1", 0, -12}},
        {"not an svg font", "plain text", {u"", Untouched, Untouched}},
    };
    for (const Case& c : cases) {
        // A new library and object for each case keep one case's font from answering for the next.
        FontLibrary library;
        library.Write("Material Icons/MaterialIcons-Regular.svg", c.svg);
        IconFontObject object;
        object.fontLibraryFolder = library.Text();
        const Result result = MaterialIconSvg(object, u"3d rotation");
        EXPECT_EQ(result.path, c.expected.path) << c.label;
        EXPECT_EQ(result.unitsPerEm, c.expected.unitsPerEm) << c.label;
        EXPECT_EQ(result.advanceWidth, c.expected.advanceWidth) << c.label;
    }

    // A missing file ends like an unreadable one: empty path, numbers untouched.
    IconFontObject missing;
    missing.fontLibraryFolder = u"/nonexistent/";
    missing.fontAwesomeFolder = u"/nonexistent/";
    const Result noFile = MaterialIconSvg(missing, u"3d rotation");
    EXPECT_EQ(noFile.path, u"");
    EXPECT_EQ(noFile.unitsPerEm, Untouched);
    EXPECT_EQ(FontAwesomeSvg(missing, u"glass").advanceWidth, Untouched);
}

} // namespace
} // namespace corvane::tests
