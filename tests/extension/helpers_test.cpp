/*
 * Checks the extension's helper functions. Those for numbers, colours and text are compared with
 * expected results, many of them in tables. The folder helper works on a real temporary folder
 * that the TempFolder fixture makes for each test and deletes afterwards. The help document opener
 * is really started too, with CORVANE_OPENER naming the program to run: a script that writes its
 * arguments to a file. It runs detached, so the tests wait for that file before they compare.
 */
#include "extension/helpers.h"

#include "sdk/textcodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace corvane::extension {
namespace {

namespace fs = std::filesystem;

TEST(FormatTest, FormatInteger)
{
    EXPECT_EQ(FormatInteger(0), u"0");
    EXPECT_EQ(FormatInteger(-42), u"-42");
    EXPECT_EQ(FormatInteger(2147483647), u"2147483647");
    // The smallest value is written as a subtraction because 2147483648 does not fit an int. For
    // the same reason it cannot be formatted by negating it as an int first.
    EXPECT_EQ(FormatInteger(-2147483647 - 1), u"-2147483648");
}

TEST(FormatTest, FormatDecimal)
{
    struct Case
    {
        float value;
        std::int32_t decimals;
        const char16_t* expected;
        const char* note;
    };
    // Expected texts follow the value a float really holds, not the literal. Rounding comes first
    // and the trailing zeros go after it: 0.1f at six decimals is 0.100000 and becomes 0.1, while
    // nine decimals reach the digits that widening brings out.
    const Case cases[] = {
        {16.8f, 2, u"16.8", "trailing zero removed"},
        {12.0f, 2, u"12", "point removed with the zeros"},
        {0.25f, 2, u"0.25", "both decimals kept"},
        {4.8f, 2, u"4.8", "4.80000019 as a single"},
        {100.0f, 2, u"100", "zeros of the integer part stay"},
        {0.001f, 2, u"0", "rounds away to nothing"},
        {-0.5f, 2, u"-0.5", "the sign stays with the integer part"},
        {7.2000003f, 2, u"7.2", "single-precision error below two decimals"},
        {2.4f * 3.0f, 2, u"7.2", "computed in single precision"},
        {1.0f / 3.0f, 2, u"0.33", "rounded, not cut"},
        {1.005f, 2, u"1", "1.00499999523 as a single"},
        {0.1f, 6, u"0.1", "widened to 0.100000001490116"},
        {0.1f, 9, u"0.100000001", "the widened digits show"},
        {3.7f, 0, u"4", "no decimals: rounded integer"},
        {-3.7f, 0, u"-4", "no decimals, negative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.note;
    }
}

// Pixel sizes move in steps, so neighbouring inputs test both sides of a step: 18 points give 24
// but 19 give 27, and 28 give 37 but 29 give 43. Below 7 the result stays 8, and above 96 it is
// 12.
TEST(FormatTest, PointsToPixelsTableBounds)
{
    struct Case
    {
        std::int32_t points;
        const char16_t* pixels;
    };
    // clang-format off
    const Case cases[] = {
        // Row boundaries across the table, and beyond it on either side.
        {-2147483647 - 1, u"8"}, {-3, u"8"},   {0, u"8"},    {6, u"8"},
        {7, u"9.3"},   {8, u"11"},   {12, u"16"},   {16, u"21"},
        {17, u"24"},   {18, u"24"},  {19, u"27"},   {28, u"37"},
        {29, u"43"},   {32, u"43"},  {33, u"48"},   {40, u"53"},
        {41, u"64"},   {48, u"64"},  {49, u"75"},   {64, u"85"},
        {65, u"96"},   {72, u"96"},  {73, u"107"},  {80, u"107"},
        {81, u"128"},  {96, u"128"}, {97, u"12"},   {2147483647, u"12"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points;
    }
}

TEST(ColorTest, ColorToHexWritesRedFirstAndIgnoresTheTopByte)
{
    // Red is the lowest byte of a colour, so the text shows the bytes in reverse: 0xFF123456 loses
    // its top byte and reads 56, 34, 12.
    EXPECT_EQ(ColorToHex(0x0000FF), u"#FF0000");
    EXPECT_EQ(ColorToHex(0xC8C8C8), u"#C8C8C8");
    EXPECT_EQ(ColorToHex(0xFF123456), u"#563412");
    EXPECT_EQ(ColorToHex(0x00ABCDEF), u"#EFCDAB"); // upper case
    EXPECT_EQ(ColorToHex(0), u"#000000");
}

TEST(ColorTest, BlendColorsTruncatesEachQuotient)
{
    struct Case
    {
        Color first;
        Color second;
        std::int32_t weight;
        Color expected;
    };
    // Each channel is first * weight / 255 plus second * (255 - weight) / 255, with both quotients
    // cut before the sum. For 0xC0 over black at 192 that is 36864 / 255 = 144, or 0x90. Weights
    // 255 and 0 return one colour unchanged.
    const Case cases[] = {
        {0xC0C0C0, 0x000000, 192, 0x909090},
        {0xFFFFFF, 0x000000, 128, 0x808080},
        {0x123456, 0xABCDEF, 255, 0x123456},
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        // 1*127/255 + 1*128/255 are both 0 once truncated, so two equal channels of 1 blend to 0.
        {0x010101, 0x010101, 128, 0x000000},
        // Channels blend separately: red 0xFF with 0, green and blue from the second colour.
        {0x0000FF, 0xFF0000, 51, 0xCC0033},
        // The top byte of either colour does not leak into the result.
        {0xFFFFFFFF, 0xFF000000, 255, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendColors(c.first, c.second, c.weight), c.expected)
            << std::hex << c.first << " " << c.second << " " << std::dec << c.weight;
    }
}

TEST(NumberTest, RoundToIntRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(-2.49), -2);
    EXPECT_EQ(RoundToInt(0.0), 0);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    // Values beyond the 32-bit range stop at its limits. Converting such a double to an int
    // directly is undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(RoundToInt(1e300), 2147483647);
    EXPECT_EQ(RoundToInt(-1e300), -2147483647 - 1);
}

TEST(TextTest, FileNameFromPathTakesTheLastComponent)
{
    EXPECT_EQ(FileNameFromPath(u"C:\\Docs\\a.pdf"), u"a.pdf");
    EXPECT_EQ(FileNameFromPath(u"a.pdf"), u"a.pdf");
    EXPECT_EQ(FileNameFromPath(u"/home/me/logo.png"), u"logo.png");
    // Both kinds of separator count, and the last one of either kind decides. A path that ends in
    // one has an empty file name.
    EXPECT_EQ(FileNameFromPath(u"/home/me\\mixed/x.txt"), u"x.txt");
    EXPECT_EQ(FileNameFromPath(u"C:\\Docs\\"), u"");
    EXPECT_EQ(FileNameFromPath(u""), u"");
}

TEST(TextTest, AddUniqueComparesExactly)
{
    StringList list = {u"arial"};
    AddUnique(list, u"Arial");
    AddUnique(list, u"Arial");
    AddUnique(list, u"arial");
    AddUnique(list, u"");
    AddUnique(list, u"");
    // Order of first addition is kept, and an empty string is a value like any other.
    EXPECT_EQ(list, (StringList{u"arial", u"Arial", u""}));
}

TEST(TextTest, ExtractField)
{
    struct Case
    {
        const char16_t* text;
        std::int32_t index;
        char16_t separator;
        const char16_t* expected;
    };
    // Fields count from 0 and neighbouring separators are not merged, so "a||b" has an empty field
    // 1 and b in field 2. An empty field, a missing one and a negative index all give empty text,
    // so a caller cannot tell them apart.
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

TEST(TextTest, FontNameTestsAreExact)
{
    // Two spellings pass for Font Awesome and one for Material Icons; a change of case, a version
    // or a trailing space breaks the match.
    EXPECT_TRUE(IsFontAwesome(u"Font Awesome"));
    EXPECT_TRUE(IsFontAwesome(u"FontAwesome"));
    EXPECT_FALSE(IsFontAwesome(u"font awesome"));
    EXPECT_FALSE(IsFontAwesome(u"Font Awesome 5"));
    EXPECT_TRUE(IsMaterialIcons(u"Material Icons"));
    EXPECT_FALSE(IsMaterialIcons(u"MaterialIcons"));
    EXPECT_FALSE(IsMaterialIcons(u"Material Icons "));
}

TEST(TextTest, IconClassNameReplacesSpacesAndFullStops)
{
    EXPECT_EQ(IconClassName(u"arrow up.alt"), u"arrow-up-alt");
    EXPECT_EQ(IconClassName(u"a_b-c"), u"a_b-c");
    // Characters are replaced one for one and runs are not merged. Different names can therefore
    // share a class: "a b" and "a.b" both become a-b.
    EXPECT_EQ(IconClassName(u". ."), u"---");
}

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep test runs at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("corvane-helpers-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder behind.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    String Text(const fs::path& path) const { return sdk::FromUtf8(path.string()); }

    fs::path root;
};

using CreateFolderPathTest = TempFolder;

TEST_F(CreateFolderPathTest, CreatesEveryFolderOutermostFirst)
{
    EXPECT_EQ(CreateFolderPath(Text(root / "a/b/c")), 1);
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    // Existing already: the last creation fails and says so.
    EXPECT_EQ(CreateFolderPath(Text(root / "a/b/c")), 0);
}

TEST_F(CreateFolderPathTest, BackslashesSeparateFoldersToo)
{
    EXPECT_EQ(CreateFolderPath(Text(root) + u"\\x\\y"), 1);
    EXPECT_TRUE(fs::is_directory(root / "x/y"));
    // A backslash is an ordinary file name character here, so without the translation a single
    // folder with it in its name would appear.
    EXPECT_FALSE(fs::exists(root / "x\\y"));
}

TEST_F(CreateFolderPathTest, TrailingSeparatorCreatesTheFolderButReportsZero)
{
    // A result of 0 does not mean that the folder is missing: it exists already when the last
    // creation is tried for the text with the slash.
    EXPECT_EQ(CreateFolderPath(Text(root / "p/q") + u"/"), 0);
    EXPECT_TRUE(fs::is_directory(root / "p/q"));
}

TEST_F(CreateFolderPathTest, FailsQuietlyBelowAFile)
{
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(CreateFolderPath(Text(root / "file/sub")), 0);
    EXPECT_EQ(CreateFolderPath(u""), 0);
}

TEST(HelpDocumentTest, PathReplacesTheModuleExtension)
{
    using detail::HelpDocumentPath;
    // The longer .vtx64 has to be replaced before .vtx, or the path would end in .pdf64.
    EXPECT_EQ(HelpDocumentPath("/opt/corvane/CorvaneMenu.uvtx"), "/opt/corvane/CorvaneMenu.pdf");
    EXPECT_EQ(HelpDocumentPath("C:\\Ext\\CorvaneMenu.vtx64"), "C:\\Ext\\CorvaneMenu.pdf");
    EXPECT_EQ(HelpDocumentPath("C:\\Ext\\CorvaneMenu.vtx"), "C:\\Ext\\CorvaneMenu.pdf");
    // Every occurrence, folders included, in the fixed order.
    EXPECT_EQ(HelpDocumentPath("/a.vtx/b.uvtx"), "/a.pdf/b.pdf");
    EXPECT_EQ(HelpDocumentPath("/plain/program"), "/plain/program");
}

// Captures what the opener receives through a script standing in for xdg-open.
class OpenerTest : public TempFolder
{
protected:
    void SetUp() override
    {
        // The base class goes first because the script and the captured file live below root.
        TempFolder::SetUp();
        capture = root / "arguments";
        const fs::path script = root / "opener";
        // The script writes the argument count, then each argument on its own line. It renames the
        // finished file into place, so the file is complete as soon as it can be seen under its
        // final name.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << capture.string()
                              << ".tmp'\n"
                              << "mv '" << capture.string() << ".tmp' '" << capture.string() << "'\n";
        // The stream above is closed by the end of its statement, which matters because the system
        // refuses to run a file still open for writing.
        fs::permissions(script, fs::perms::owner_all);
        setenv("CORVANE_OPENER", script.c_str(), 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variable would otherwise name a
        // deleted script in later tests.
        unsetenv("CORVANE_OPENER");
        TempFolder::TearDown();
    }

    // The opener runs detached, so its output is awaited here.
    std::string Captured()
    {
        // Waits at most 500 times 10 ms, about five seconds. If the file never comes, the text is
        // empty and the comparison fails instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(capture); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(capture);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path capture;
};

TEST_F(OpenerTest, PassesThePathAsOneArgumentWithoutAShell)
{
    // A shell would split this path at the space and the semicolon and run the touch command. The
    // count of 1 and the absent file show that neither happened.
    const std::string path = "/tmp/my docs/a b;$(touch " + (root / "injected").string() + ")'\".pdf";
    detail::StartOpener(path);
    EXPECT_EQ(Captured(), "1\n" + path + "\n");
    EXPECT_FALSE(fs::exists(root / "injected"));
}

TEST_F(OpenerTest, OpenHelpDocumentNamesTheFileBesideTheLoadedCode)
{
    // Linked statically into this test program, the helpers find the program itself.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    OpenHelpDocument();
    // The expected path comes from HelpDocumentPath itself, so this checks only which file is
    // taken as the loaded code; the replacement has its own test above.
    EXPECT_EQ(Captured(), "1\n" + detail::HelpDocumentPath(program) + "\n");
}

TEST_F(OpenerTest, MissingOpenerIsIgnored)
{
    setenv("CORVANE_OPENER", (root / "no-such-opener").c_str(), 1);
    detail::StartOpener("/tmp/a.pdf");
    // A name without a folder is searched for on the PATH, a different way to fail than the full
    // path above.
    setenv("CORVANE_OPENER", "corvane-no-such-opener-on-path", 1);
    detail::StartOpener("/tmp/a.pdf");
    // No file is expected, so there is nothing to wait for; the pause gives a wrongly started
    // opener time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(capture));
}

} // namespace
} // namespace corvane::extension
