/*
 * Checks the SVG markup that GetIconSVG gives for an icon, from its text down to the drawn
 * picture. The fixture copies real and damaged fonts into a library shared by a suite, and Svg
 * asks a fresh object for the markup. PathData cuts the path out and ParsePath reads it back into
 * figures and bounds, which the placement tests compare with the box. The picture tests instead
 * render the markup with rsvg-convert and the same glyph with FreeType, and InkOverlap measures
 * how well the two agree.
 */
#include "iconfont/iconfontobject.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>
#include <png.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare environ; RunProgram hands it on so that the child gets
// the test's environment.
extern char** environ;

namespace corvane::tests {
namespace {

using iconfont::testing::IconFontObject;
using sdk::String;
using sdk::StringList;

namespace fs = std::filesystem;

const fs::path kFontAwesomeFile = test::FontAwesomeTtf();
const fs::path kMaterialIconsFile = test::MaterialIconsTtf();

// Copies unit by unit without decoding, so it is right for ASCII only, which the font and icon
// names here are.
String Widen(const std::string& text)
{
    return String(text.begin(), text.end());
}

// Keeps the low byte of each unit, which is exact for ASCII markup.
std::string Narrow(const String& text)
{
    return std::string(text.begin(), text.end());
}

// Folders reach the object with a separator at the end.
const String kFontAwesomeFolder = test::FolderText(test::RealFontAwesomeFolder());

// A font library of our own: "Material Icons" (drawn with the built-in table), "Material Design Icons"
// (drawn through its icon map), "Broken", whose font file is cut short, and a Font Awesome folder whose
// font file is not a font at all.
void FillIconLibrary(const test::FontLibrary& library)
{
    library.Copy("Material Icons/MaterialIcons-Regular.ttf", kMaterialIconsFile);
    library.Copy("Material Design Icons", kMaterialIconsFile.parent_path());
    // The first 4096 bytes of a real font: the file starts like a font, but the rest of its data
    // is gone.
    std::string head(4096, '\0');
    std::ifstream(kFontAwesomeFile, std::ios::binary).read(head.data(), 4096);
    library.Write("Broken/broken.ttf", head);
    library.Write("Not Awesome/fontawesome-webfont.ttf", "not a font");
    // Map files of our own: a code in upper case, and a font that has a glyph at the fallback U+F100.
    library.Copy("Upper Codes/MaterialIcons-Regular.ttf", kMaterialIconsFile);
    library.Write("Upper Codes/map.json", R"({"icons": {"E88A": {"name": "home"}}})");
    library.Copy("Awesome Mapped/fontawesome-webfont.ttf", kFontAwesomeFile);
    library.Write("Awesome Mapped/map.json", R"({"icons": {"f000": {"name": "glass"}}})");
}

// The library is built once per suite, because copying whole fonts for every test would be slow,
// while object_ is new for every test and carries no setting over. The parameterised fixtures
// derived from this one are suites of their own, so each builds and deletes the library again
// through the same static pointer.
class IconSvgTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        library_ = new test::FontLibrary;
        FillIconLibrary(*library_);
    }
    static void TearDownTestSuite()
    {
        delete library_;
        library_ = nullptr;
    }

    void SetUp() override
    {
        // 12 points are 16 pixels at 96 dpi, which makes the box 160 units wide; the expected
        // numbers below rest on this.
        object_.fontSize = 12;
        object_.fontLibraryFolder = library_->Text();
        object_.fontAwesomeFolder = kFontAwesomeFolder;
    }

    // Only the font name is set here. Size and folders are taken from object_ as they stand, so a
    // test changes them before the call.
    String Svg(const std::string& font, const std::string& icon)
    {
        object_.iconFontName = Widen(font);
        return object_.GetIconSVG(Widen(icon), u"$ID$-icon");
    }

    static test::FontLibrary* library_;
    IconFontObject object_;
};

test::FontLibrary* IconSvgTest::library_ = nullptr;

// Returns the text between the quotes of the path's d attribute. Missing markup gives a marker
// text instead of an empty string, so a test that expects an empty path cannot pass because the
// element itself is gone.
std::string PathData(const String& svg)
{
    const std::string text = Narrow(svg);
    const std::size_t start = text.find("<path d=\"");
    const std::size_t end = text.find("\"/>", start);
    if (start == std::string::npos || end == std::string::npos)
        return "(no path element)";
    // 9 is the length of the opening text searched for above, up to and including its quote.
    return text.substr(start + 9, end - start - 9);
}

// The figures of path data as an SVG reader sees them.
struct Point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The end moves with each line or curve, and Z only sets the flag: a closed figure keeps its last
// drawn point as its end.
struct Figure
{
    Point start;
    Point end;
    bool closed = false;
};

struct ParsedPath
{
    std::vector<Figure> figures;
    // The bounds start inside out so that the first point sets all four. Without a point they stay
    // that way, and maxX - minX would overflow, so callers check that there are figures first.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    bool valid = true;
};

// Reads absolute M, L, C and Z commands with whole numbers, each command with its own letter;
// other text makes the path invalid. "M 1 2 L 3 4 Z" gives one closed figure from (1,2) to (3,4),
// with minX 1 and maxX 3. An empty string is valid and has no figures.
ParsedPath ParsePath(const std::string& d)
{
    ParsedPath path;
    char command = 0;
    std::size_t i = 0;
    auto number = [&](int& value) {
        while (i < d.size() && (d[i] == ' ' || d[i] == ','))
            ++i;
        const std::size_t begin = i;
        if (i < d.size() && d[i] == '-')
            ++i;
        while (i < d.size() && d[i] >= '0' && d[i] <= '9')
            ++i;
        // No digits, or a lone minus sign, is refused here because std::stoi would throw on it.
        if (i == begin || (i == begin + 1 && d[begin] == '-'))
            return false;
        value = std::stoi(d.substr(begin, i - begin));
        return true;
    };
    auto point = [&]() {
        Point p;
        // A pair that breaks off marks the path invalid, which ends the main loop, and leaves the
        // bounds untouched.
        if (!number(p.x) || !number(p.y)) {
            path.valid = false;
            return p;
        }
        path.minX = std::min(path.minX, p.x);
        path.minY = std::min(path.minY, p.y);
        path.maxX = std::max(path.maxX, p.x);
        path.maxY = std::max(path.maxY, p.y);
        return p;
    };
    while (path.valid) {
        while (i < d.size() && d[i] == ' ')
            ++i;
        if (i == d.size())
            break;
        command = d[i++];
        if (command == 'M') {
            const Point p = point();
            path.figures.push_back({p, p, false});
        } else if (command == 'L' && !path.figures.empty()) {
            path.figures.back().end = point();
        } else if (command == 'C' && !path.figures.empty()) {
            // The two control points are read for their effect on the bounds only. The bounds are
            // thus those of the points written, which can reach beyond the curve itself.
            point();
            point();
            path.figures.back().end = point();
        } else if (command == 'Z' && !path.figures.empty()) {
            path.figures.back().closed = true;
        } else {
            path.valid = false;
        }
    }
    return path;
}

TEST_F(IconSvgTest, MarkupIsFiveLinesAroundThePathData)
{
    // A folder without the font leaves the path empty, so the whole markup can be compared as one
    // fixed text.
    object_.fontAwesomeFolder = u"/nonexistent/";
    EXPECT_EQ(Svg("Font Awesome", "envelope"),
              u"<svg class=\"$ID$-icon\" viewBox=\"0 0 160 160\" version=\"1.1\" "
              u"xmlns=\"http://www.w3.org/2000/svg\">\r\n"
              u"   <g transform=\"scale(1)\">\r\n"
              u"   <path d=\"\"/>\r\n"
              u"   </g>\r\n"
              u"</svg>\r\n");
    object_.iconFontName = u"Font Awesome";
    EXPECT_EQ(object_.GetIconSVG(u"home", u"a\"b<").substr(0, 17), u"<svg class=\"a\"b<\"");
}

TEST_F(IconSvgTest, BoxSizeIsTenTimesTheWholePixels)
{
    // At 96 dpi a point is 4/3 pixel: 12 points give 16 pixels and a box of 160, 24 give 32 and
    // 320, and 7 give 9.33, cut to 9, and 90 rather than 93.
    struct Row
    {
        int fontSize;
        int box;
    };
    // 7 points are "9.3" pixels: only the whole pixels count.
    for (const Row& row : {Row{12, 160}, Row{7, 90}, Row{24, 320}}) {
        object_.fontSize = row.fontSize;
        const String svg = Svg("Font Awesome", "home");
        const std::string box = std::to_string(row.box);
        EXPECT_NE(Narrow(svg).find("viewBox=\"0 0 " + box + " " + box + "\""), std::string::npos) << box;
        // The glyph is drawn at the box's em size: the home glyph, narrower than the em, fills most of it.
        const ParsedPath path = ParsePath(PathData(svg));
        ASSERT_TRUE(path.valid && !path.figures.empty()) << box;
        EXPECT_GE(path.minX, 0);
        EXPECT_LE(path.maxX, row.box);
        EXPECT_GT(path.maxX - path.minX, row.box * 8 / 10);
    }
}

struct GlyphCase
{
    const char* font;
    const char* icon;
    // Chooses the placement rule to check: true for a glyph that fills the box's width or more,
    // false for one that must be centred.
    bool atLeastBoxWide;

    // GoogleTest finds this by its name and prints the font and icon in place of the raw bytes of
    // the struct.
    friend void PrintTo(const GlyphCase& row, std::ostream* os) { *os << row.font << " / " << row.icon; }
};

class IconSvgGlyphTest : public IconSvgTest, public testing::WithParamInterface<GlyphCase>
{
};

// Every figure closes, and the outline sits as the box demands: a glyph narrower than the box is centred,
// a wide one keeps touching x = 0 and y = 0 without being moved at all.
TEST_P(IconSvgGlyphTest, ClosedFiguresPlacedInTheBox)
{
    const ParsedPath path = ParsePath(PathData(Svg(GetParam().font, GetParam().icon)));
    ASSERT_TRUE(path.valid);
    ASSERT_FALSE(path.figures.empty());
    for (const Figure& figure : path.figures)
        EXPECT_TRUE(figure.closed || figure.end == figure.start);
    if (GetParam().atLeastBoxWide) {
        EXPECT_EQ(path.minX, 0);
        EXPECT_EQ(path.minY, 0);
        EXPECT_GE(path.maxX, 160);
    } else {
        // Equal margins mean minX = 160 - maxX, so the two add up to 160. The 1 allows for
        // rounding: a glyph from 20 to 139 adds up to 159 and passes.
        EXPECT_NEAR(path.minX + path.maxX, 160, 1);
        EXPECT_NEAR(path.minY + path.maxY, 160, 1);
        EXPECT_LT(path.maxX - path.minX, 160);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealFonts, IconSvgGlyphTest,
    testing::Values(GlyphCase{"Font Awesome", "envelope", true}, GlyphCase{"FontAwesome", "camera", true},
                    GlyphCase{"Font Awesome", "home", false}, GlyphCase{"Material Icons", "home", false},
                    GlyphCase{"Material Icons", "alarm", false},
                    GlyphCase{"Material Design Icons", "Settings", false}),
    [](const testing::TestParamInfo<GlyphCase>& row) {
        // Test names may hold only letters, digits and underscores and must differ, so "Font
        // Awesome" with "envelope" becomes Font_Awesome_envelope.
        std::string name = std::string(row.param.font) + "_" + row.param.icon;
        std::replace_if(
            name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
        return name;
    });

TEST_F(IconSvgTest, GlyphFallbacksOfEachFont)
{
    // Material Icons draws "home" for a name it does not know.
    EXPECT_EQ(Svg("Material Icons", "no such icon"), Svg("Material Icons", "home"));
    // Shows that the match above comes from the fallback and not from one glyph being drawn for
    // every name.
    EXPECT_NE(Svg("Material Icons", "settings"), Svg("Material Icons", "home"));
    // An icon map matches case and all; a near miss draws U+F100, which Material Icons lacks.
    EXPECT_NE(PathData(Svg("Material Design Icons", "Home")), "");
    EXPECT_EQ(PathData(Svg("Material Design Icons", "home")), "");
    // In a font that has both glyphs the near miss draws U+F100 (Font Awesome's angle-double-left), not
    // the one entry's U+F000.
    const std::string fallback = PathData(Svg("Awesome Mapped", "Glass"));
    // Two empty paths would also be equal, so the fallback must be shown to draw something before
    // it is compared.
    EXPECT_NE(fallback, "");
    EXPECT_EQ(fallback, PathData(Svg("Font Awesome", "angle-double-left")));
    EXPECT_NE(fallback, PathData(Svg("Awesome Mapped", "glass")));
}

TEST_F(IconSvgTest, MapCodesInUpperCaseNameTheirGlyph)
{
    EXPECT_NE(PathData(Svg("Upper Codes", "home")), "");
    // Both folders hold the same font file, so equal path data means that E88A in the map and the
    // built-in entry lead to the same glyph.
    EXPECT_EQ(PathData(Svg("Upper Codes", "home")), PathData(Svg("Material Icons", "home")));
}

TEST_F(IconSvgTest, NothingToDrawGivesEmptyPathData)
{
    struct Row
    {
        const char* font;
        const char* icon;
        String fontAwesomeFolder;
    };
    // The rows fail at different stages: a name not in the table, including one that differs only
    // in case; a Font Awesome file that is not found; a font with no library folder; and a font
    // file that is cut short. Each still gives markup with a path element, only an empty one.
    for (const Row& row : {
             Row{"Font Awesome", "no-such-icon", kFontAwesomeFolder},
             Row{"Font Awesome", "Home", kFontAwesomeFolder},
             Row{"Font Awesome", "", kFontAwesomeFolder},
             Row{"Font Awesome", "home", u"/nonexistent/"},
             Row{"Font Awesome", "home", u""},
             Row{"Not In The Library", "home", kFontAwesomeFolder},
             Row{"Broken", "home", kFontAwesomeFolder},
         }) {
        object_.fontAwesomeFolder = row.fontAwesomeFolder;
        EXPECT_EQ(PathData(Svg(row.font, row.icon)), "") << row.font << " / " << row.icon;
    }
    object_.fontAwesomeFolder = test::FolderText(library_->Path() / "Not Awesome");
    EXPECT_EQ(PathData(Svg("Font Awesome", "home")), "");
}

// --- Picture check: the markup as an SVG renderer draws it against FreeType's own rendering ---

// Pixels with at least half coverage.
struct Ink
{
    // Pixels lie row by row, so (x, y) is at y * width + x. A width of 0 means that rendering
    // failed.
    int width = 0;
    int height = 0;
    std::vector<bool> pixels;
};

// Runs a program found through PATH and waits for it, so its output file is finished on return.
// False covers a failed start, an end by signal and a non-zero exit code.
bool RunProgram(std::vector<std::string> arguments)
{
    // The pointers lead into the strings of arguments, which is taken by value because argv needs
    // writable text; the vector must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Ink RenderSvg(const String& svg, int size, const fs::path& folder)
{
    const fs::path svgFile = folder / "icon.svg";
    const fs::path pngFile = folder / "icon.png";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the converter opens it.
    std::ofstream(svgFile, std::ios::binary) << Narrow(svg);
    Ink ink;
    if (!RunProgram({"rsvg-convert", "-w", std::to_string(size), "-h", std::to_string(size), "-o",
                     pngFile.string(), svgFile.string()}))
        return ink;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, pngFile.c_str()) == 0)
        return ink;
    // Grey and alpha take one byte each, so the loop below starts at 1 and steps by 2 to read
    // alpha alone. Where nothing is drawn the picture is transparent, which makes alpha the
    // coverage, and 128 of 255 is about half.
    image.format = PNG_FORMAT_GA;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0)
        return ink;
    ink.width = static_cast<int>(image.width);
    ink.height = static_cast<int>(image.height);
    for (std::size_t i = 1; i < buffer.size(); i += 2)
        ink.pixels.push_back(buffer[i] >= 128);
    return ink;
}

Ink RenderGlyph(const fs::path& fontFile, char16_t character, int emSize)
{
    Ink ink;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The chain stops at the first call that fails and leaves the ink empty; the handles opened so
    // far are still released below.
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, fontFile.c_str(), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, emSize) == 0 &&
        FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        ink.width = static_cast<int>(bitmap.width);
        ink.height = static_cast<int>(bitmap.rows);
        // Rows in the bitmap are pitch bytes apart, which may be more than the width; the copy is
        // packed without gaps. It must be made before the face is released, as the face owns the
        // bitmap.
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                ink.pixels.push_back(bitmap.buffer[y * bitmap.pitch + x] >= 128);
    }
    // The face goes first, since FT_Done_FreeType discards the library's remaining faces and the
    // handle would then be dead.
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    return ink;
}

// Intersection over union of the two inks, each taken from the top-left corner of its own ink box and
// then shifted against each other by up to two pixels, the most that rounding the coordinates explains.
double InkOverlap(const Ink& a, const Ink& b)
{
    // Finds the leftmost column and the topmost row that hold ink, which need not belong to the
    // same pixel.
    auto corner = [](const Ink& ink, int& left, int& top) {
        left = ink.width;
        top = ink.height;
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                if (ink.pixels[y * ink.width + x]) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
    };
    int aLeft, aTop, bLeft, bTop;
    corner(a, aLeft, aTop);
    corner(b, bLeft, bTop);
    auto at = [](const Ink& ink, int x, int y) {
        // Positions outside the picture count as blank, so the shifted reads below may run over
        // its edges.
        return x >= 0 && y >= 0 && x < ink.width && y < ink.height && ink.pixels[y * ink.width + x];
    };
    // A shift of b by two moves its first column to -2 or its last to two past its width. The
    // loops from -2 to this limit therefore take in all ink of both pictures at every shift, and
    // no ink drops out of the union.
    const int width = std::max(a.width, b.width) + 2;
    const int height = std::max(a.height, b.height) + 2;
    double best = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            long both = 0;
            long either = 0;
            for (int y = -2; y < height; ++y)
                for (int x = -2; x < width; ++x) {
                    const bool inA = at(a, x + aLeft, y + aTop);
                    const bool inB = at(b, x + dx + bLeft, y + dy + bTop);
                    both += inA && inB;
                    either += inA || inB;
                }
            // With no ink on either side there is nothing to divide by, and the result stays 0.
            if (either != 0)
                best = std::max(best, static_cast<double>(both) / static_cast<double>(either));
        }
    return best;
}

struct PictureCase
{
    const char* font;
    const char* icon;
    // The code is given here because RenderGlyph does not look icons up by name; a wrong entry in
    // the icon table thus shows up as a poor overlap.
    char16_t character;

    friend void PrintTo(const PictureCase& row, std::ostream* os) { *os << row.font << " / " << row.icon; }
};

class IconSvgPictureTest : public IconSvgTest, public testing::WithParamInterface<PictureCase>
{
};

TEST_P(IconSvgPictureTest, RenderedMarkupCoversTheGlyph)
{
    const PictureCase& row = GetParam();
    const fs::path fontFile = std::string(row.font) == "Font Awesome" ? kFontAwesomeFile : kMaterialIconsFile;
    // 160 pixels for a box of 160 units is one pixel per unit, the same scale as the FreeType
    // picture with its em of 160. Since InkOverlap lines up the corners, this test judges shape
    // and size; the position in the box is left to IconSvgGlyphTest.
    const Ink drawn = RenderSvg(Svg(row.font, row.icon), 160, library_->Path());
    const Ink glyph = RenderGlyph(fontFile, row.character, 160);
    ASSERT_GT(drawn.width, 0) << "rsvg-convert could not render the markup";
    ASSERT_GT(glyph.width, 0);
    // Whole-unit coordinates cost a few per cent along the edges; a wrong curve or a lost figure costs more.
    EXPECT_GE(InkOverlap(drawn, glyph), 0.95);
}

// Rings, a gear and a picture frame have holes; a wrong fill or a lost figure shows there.
INSTANTIATE_TEST_SUITE_P(RealFonts, IconSvgPictureTest,
                         testing::Values(PictureCase{"Font Awesome", "envelope", 0xf0e0},
                                         PictureCase{"Font Awesome", "home", 0xf015},
                                         PictureCase{"Font Awesome", "circle-o", 0xf10c},
                                         PictureCase{"Font Awesome", "gear", 0xf013},
                                         PictureCase{"Font Awesome", "user", 0xf007},
                                         PictureCase{"Material Icons", "home", 0xe88a},
                                         PictureCase{"Material Icons", "settings", 0xe8b8},
                                         PictureCase{"Material Icons", "alarm", 0xe855},
                                         PictureCase{"Material Icons", "3d rotation", 0xe84d}),
                         [](const testing::TestParamInfo<PictureCase>& row) {
                             std::string name = std::string(row.param.font) + "_" + row.param.icon;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                             return name;
                         });

} // namespace
} // namespace corvane::tests
