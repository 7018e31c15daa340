// The operations that walk the whole item tree (links, publishing, copies) on the deepest tree a
// project may hold. The suite also runs under `ulimit -s 1024` (tests/CMakeLists.txt).
#include "extension/vantrelextension.h"
#include "sdk/textcodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvane::extension {
namespace {

namespace fs = std::filesystem;

class ItemTreeHostileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("corvane-deep-tree-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        std::ofstream(root_ / "report.pdf") << "report";
        // A chain as deep as a project may hold, every item linking the same local file.
        object_.items.RemoveAll();
        object_.items.Resize(1);
        CMenuItem* item = &object_.items[0];
        for (int level = 1; level <= model::kMaxItemDepth; ++level) {
            item->text = u"level";
            item->url = u"file://" + sdk::FromUtf8((root_ / "report.pdf").string());
            if (level < model::kMaxItemDepth) {
                item->children.Resize(1);
                item = &item->children[0];
            }
        }
        object_.SetPublishFolders({u"pdf|files"});
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    CVantrelExtension object_;
};

TEST_F(ItemTreeHostileTest, LinksAreCountedReadAndRewrittenAtEveryDepth)
{
    ASSERT_EQ(object_.GetURLCount(), model::kMaxItemDepth);
    const std::int32_t last = model::kMaxItemDepth - 1;
    object_.SetURL(last, u"https://example.com/deepest");
    EXPECT_EQ(object_.GetURL(last), u"https://example.com/deepest");
    EXPECT_TRUE(object_.GetURL(last + 1).empty());
}

TEST_F(ItemTreeHostileTest, PublishingCopiesTheFileOfTheDeepestTree)
{
    const fs::path site = root_ / "site";
    EXPECT_EQ(object_.CopyFiles(sdk::FromUtf8(site.string()) + u"/", u""), 1);
    EXPECT_TRUE(fs::exists(site / "files" / "report.pdf"));
}

TEST_F(ItemTreeHostileTest, CopyingAndDestroyingTheDeepestTree)
{
    auto copy = std::make_unique<MenuItemList>(object_.items);
    EXPECT_EQ(*copy, object_.items);
    copy.reset();
}

} // namespace
} // namespace corvane::extension
