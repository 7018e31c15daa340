/*
 * Runs the host program's publish command into temporary folders, then checks its exit code, its
 * output and the files it leaves. A test builds its inputs in a fresh TempFolder, passes options
 * and sometimes a JSON description on standard input through RunHost, and reads the result back
 * with ReadText. Pages are checked by searching for fragments, while copied files are compared by
 * content or looked for by path. The tests share no state, so their order does not matter.
 */
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Publish, DefaultMenuPageWithFontAwesome)
{
    TempFolder folder;
    const fs::path site = folder / "site";
    const RunResult run = RunHost({"--id", "7", "publish", site.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comparison is exact: standard output holds the path of the written page and a line end,
    // nothing else.
    EXPECT_EQ(run.out, (site / "index.html").string() + "\n");

    const std::string page = ReadText(site / "index.html");
    // rfind from position 0 can match only at the very start, so a result of 0 means the page
    // begins with this line, CR LF included.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_TRUE(Contains(page, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(Contains(page, "<meta name=\"viewport\""));
    EXPECT_TRUE(Contains(page, "<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">"));
    EXPECT_TRUE(Contains(page, "<nav class=\"corvane-menu-7\">"));
    EXPECT_TRUE(Contains(page, ".corvane-menu-7-item"));
    // The id 7 given on the command line must have taken the place of the marker throughout the
    // page.
    EXPECT_FALSE(Contains(page, "$ID$"));
    // A missing style sheet would give npos, the largest value, and fail here; that the menu is
    // present was checked above.
    EXPECT_LT(page.find("</style>"), page.find("<nav")) << "style sheet in the head, menu in the body";

    const fs::path fontAwesome = CORVANE_FONT_AWESOME;
    EXPECT_EQ(ReadText(site / "font-awesome/fonts/fontawesome-webfont.ttf"),
              ReadText(fontAwesome / "fontawesome-webfont.ttf"));
    EXPECT_TRUE(fs::is_regular_file(site / "font-awesome/fonts/fontawesome-webfont.woff2"));
    EXPECT_TRUE(
        Contains(ReadText(site / "font-awesome/css/font-awesome.min.css"), "../fonts/fontawesome-webfont"));
}

TEST(Publish, LinkedFilesGoToTheirPublishFolder)
{
    TempFolder folder;
    WriteText(folder / "Report 2.pdf", "%PDF-1.4 report");
    // The path goes into the JSON unescaped, so the temporary folder's name must hold no quote or
    // backslash.
    const std::string description =
        R"({"items": [{"text": "Report", "url": "file://)" + (folder / "Report 2.pdf").string() + R"("}]})";
    // "pdf|Files" pairs a file extension with a folder name. The folder comes out in lower case:
    // "Report 2.pdf" is written to files/Report 2.pdf, and the page links it with its space
    // unescaped.
    const RunResult run = RunHost(
        {"--project-json", "-", "--publish-folder", "pdf|Files", "publish", (folder / "site").string()},
        description);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(folder / "site/files/Report 2.pdf"), "%PDF-1.4 report");
    EXPECT_TRUE(Contains(ReadText(folder / "site/index.html"), "href=\"./files/Report 2.pdf\""));
}

TEST(Publish, LibraryIconFontGetsAFontFaceRule)
{
    TempFolder folder;
    fs::create_directories(folder / "library/Drip Icons");
    WriteText(folder / "library/Drip Icons/drip.ttf", "not really a font");
    const std::vector<std::string> options = {"--font-library", (folder / "library").string(),
                                              "--project-json", "-"};
    // Works on a copy of the shared options, so each run starts from the same ones and adds its
    // own command and target folder.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = options;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };

    const RunResult run =
        RunHost(with({"publish", (folder / "site").string()}), R"({"iconFontName": "Drip Icons"})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadText(folder / "site/index.html");
    // The address in the style sheet has the space as %20, while the folder on disk keeps a plain
    // space, as the file check below shows.
    EXPECT_TRUE(
        Contains(page, "font-family: \"Drip Icons\";\r\n   src: url(\"fonts/Drip%20Icons/drip.ttf\")"));
    EXPECT_FALSE(Contains(page, "font-awesome"));
    EXPECT_EQ(ReadText(folder / "site/fonts/Drip Icons/drip.ttf"), "not really a font");

    // Without the font file the page could not show its icons: refused before anything is written.
    const RunResult missing =
        RunHost(with({"publish", (folder / "other").string()}), R"({"iconFontName": "Open Iconic"})");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(Contains(missing.err, "\"Open Iconic\" has no .ttf file")) << missing.err;
    EXPECT_FALSE(fs::exists(folder / "other"));
    // From the library folder this path leads back to a font folder that does hold a .ttf file.
    // The refusal must therefore come from the form of the name, not from a file that cannot be
    // found.
    const RunResult escape = RunHost(with({"publish", (folder / "other").string()}),
                                     R"({"iconFontName": "../library/Drip Icons"})");
    EXPECT_TRUE(Contains(escape.err, "is not a folder name")) << escape.err;
    EXPECT_FALSE(fs::exists(folder / "other"));
}

TEST(Publish, InlineSvgIconsNeedNoIconFont)
{
    TempFolder folder;
    // With inline SVG icons there is no font to load, so neither a style sheet link, a font-face
    // rule nor a font folder may appear.
    const RunResult run =
        RunHost({"--project-json", "-", "publish", (folder / "site").string()}, R"({"inlineSvgIcons": 1})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadText(folder / "site/index.html");
    EXPECT_FALSE(Contains(page, "font-awesome"));
    EXPECT_FALSE(Contains(page, "@font-face"));
    EXPECT_FALSE(fs::exists(folder / "site/font-awesome"));
}

} // namespace
} // namespace corvane::host::testing
