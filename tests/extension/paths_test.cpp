/*
 * Checks two path helpers: FileNameFromPath on plain strings and CreateFolderPath against real
 * folders. The fixture gives a test an empty folder of its own and removes it afterwards. Both
 * helpers take slash and backslash as separators, and the number CreateFolderPath returns tells
 * only how the last creation went.
 */
#include "extension/paths.h"

#include "sdk/textcodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace corvane::extension {
namespace {

namespace fs = std::filesystem;
using sdk::String;

TEST(TextTest, FileNameFromPathTakesTheLastComponent)
{
    EXPECT_EQ(FileNameFromPath(u"C:\\Docs\\a.pdf"), u"a.pdf");
    EXPECT_EQ(FileNameFromPath(u"a.pdf"), u"a.pdf");
    EXPECT_EQ(FileNameFromPath(u"/home/me/logo.png"), u"logo.png");
    EXPECT_EQ(FileNameFromPath(u"/home/me\\mixed/x.txt"), u"x.txt");
    EXPECT_EQ(FileNameFromPath(u"C:\\Docs\\"), u"");
    EXPECT_EQ(FileNameFromPath(u""), u"");
}

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep parallel runs apart; anything left under the same name is
        // removed before the test starts.
        root = fs::temp_directory_path() / ("corvane-helpers-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    // The root folder exists already, and that does not count against the result: the 1 stands for
    // c, the last folder.
    EXPECT_EQ(CreateFolderPath(Text(root / "a/b/c")), 1);
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    // Existing already: the last creation fails and says so.
    EXPECT_EQ(CreateFolderPath(Text(root / "a/b/c")), 0);
}

TEST_F(CreateFolderPathTest, BackslashesSeparateFoldersToo)
{
    EXPECT_EQ(CreateFolderPath(Text(root) + u"\\x\\y"), 1);
    EXPECT_TRUE(fs::is_directory(root / "x/y"));
    EXPECT_FALSE(fs::exists(root / "x\\y"));
}

TEST_F(CreateFolderPathTest, TrailingSeparatorCreatesTheFolderButReportsZero)
{
    // Nothing follows the final slash, so the last step has no new folder to make and gives 0,
    // although q itself was created.
    EXPECT_EQ(CreateFolderPath(Text(root / "p/q") + u"/"), 0);
    EXPECT_TRUE(fs::is_directory(root / "p/q"));
}

TEST_F(CreateFolderPathTest, FailsQuietlyBelowAFile)
{
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(CreateFolderPath(Text(root / "file/sub")), 0);
    EXPECT_EQ(CreateFolderPath(u""), 0);
}

} // namespace
} // namespace corvane::extension
