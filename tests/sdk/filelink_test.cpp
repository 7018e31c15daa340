/*
 * Checks how ResolveFileLink turns link text into a path on disk and a name to publish. The result
 * depends on which files exist, so the test first fills a scratch folder with real files, then
 * runs a table of links against it and compares both parts of each answer.
 */
#include "sdk/filelink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::sdk {
namespace {

namespace fs = std::filesystem;

// The file a link names, with the files that exist deciding between the name as written and decoded.
TEST(FileLinkTest, ResolvesTheNameAsWrittenOrDecoded)
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string; afterwards
    // it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "corvane-filelink-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "a");
    // a/b.pdf exists so that a wrongly decoded a%2Fb.pdf would reach a real file and fail its row.
    for (const char* name : {"Price list.pdf", "Report 2", "100%25.pdf", "a/b.pdf"}) {
        std::ofstream(root / name) << name;
    }
    const std::string r = root.string();
    const struct
    {
        const char* name;
        std::string after;
        std::string path;
        std::string published;
    } cases[] = {
        {"as written", r + "/Price list.pdf", r + "/Price list.pdf", "Price list.pdf"},
        {"decoded", r + "/Price%20list.pdf", r + "/Price list.pdf", "Price list.pdf"},
        {"an escape at the very end", r + "/Report%202", r + "/Report 2", "Report 2"},
        {"the literal name wins", r + "/100%25.pdf", r + "/100%25.pdf", "100%25.pdf"},
        {"localhost and backslashes", "localhost" + r + "\\Price%20list.pdf", r + "/Price list.pdf",
         "Price list.pdf"},
        // A decoded separator would reach another file than the page's link does.
        {"an escaped separator stays in the name", r + "/a%2Fb.pdf", r + "/a%2Fb.pdf", "a%2Fb.pdf"},
        {"an escaped backslash too", r + "/a%5Cb.pdf", r + "/a%5Cb.pdf", "a%5Cb.pdf"},
        {"a cut escape stays", r + "/Report%2", r + "/Report%2", "Report%2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LinkedFilePath file = ResolveFileLink(c.after);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.name, c.published);
    }
    fs::remove_all(root);
}

} // namespace
} // namespace corvane::sdk
