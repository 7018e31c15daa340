#include "iconfont/filestamp.h"
#include "iconfont/mapfilecache.h"
#include "sdk/textcodec.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::iconfont {
namespace {

using test::FontLibrary;
namespace fs = std::filesystem;

// How often the cache looked at the folder and read the file.
int finds = 0;
int reads = 0;

// The first name ending in ".json"; stable unless that entry is a link.
std::u16string FindFirstJson(const std::u16string& folder, bool& stable)
{
    ++finds;
    stable = true;
    fs::path first;
    for (const auto& entry : fs::directory_iterator(sdk::ToPath(folder))) {
        if (entry.path().extension() == ".json" && (first.empty() || entry.path() < first))
            first = entry.path();
    }
    if (!first.empty())
        stable = !fs::is_symlink(first);
    return first.empty() ? std::u16string() : sdk::FromUtf8(first.string());
}

// One entry per line of the file.
void ReadLines(const fs::path& file, sdk::StringList& entries)
{
    ++reads;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        entries.push_back(sdk::FromUtf8(line));
}

// Moves the file's modification time back, as an edit some time ago left it.
void Age(const FontLibrary& folder, const std::string& name, int seconds)
{
    fs::last_write_time(folder.Path() / name,
                        fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

class MapFileCacheTest : public ::testing::Test
{
protected:
    MapFileCacheTest()
    {
        finds = 0;
        reads = 0;
        folder.Write("a.json", "one|1\ntwo|2\n");
    }

    const sdk::StringList& Entries() { return cache.Entries(folder.Text(), FindFirstJson, ReadLines); }

    FontLibrary folder;
    // Everything counts as settled at once, so that the tests need not wait.
    MapFileCache cache{std::chrono::nanoseconds(0)};
};

TEST_F(MapFileCacheTest, UnchangedFolderAndFileAreLookedAtOnce)
{
    EXPECT_EQ(Entries(), (sdk::StringList{u"one|1", u"two|2"}));
    EXPECT_EQ(Entries(), (sdk::StringList{u"one|1", u"two|2"}));
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(MapFileCacheTest, EveryChangeBetweenTwoCallsIsSeen)
{
    struct Case
    {
        const char* label;
        void (*change)(const FontLibrary& folder);
        sdk::StringList entries;
    };
    const Case cases[] = {
        {"rewritten with the same size and another time",
         [](const FontLibrary& f) {
             f.Write("a.json", "ONE|1\nTWO|2\n");
             Age(f, "a.json", 100);
         },
         {u"ONE|1", u"TWO|2"}},
        {"replaced by another file of the same size and time",
         [](const FontLibrary& f) {
             const auto time = fs::last_write_time(f.Path() / "a.json");
             f.Write("new", "uno|1\ndos|2\n");
             fs::last_write_time(f.Path() / "new", time);
             fs::rename(f.Path() / "new", f.Path() / "a.json");
         },
         {u"uno|1", u"dos|2"}},
        // As "cp -p" or "touch -r" leave it: only the change time tells.
        {"rewritten in place at the same size with its time restored",
         [](const FontLibrary& f) {
             const auto time = fs::last_write_time(f.Path() / "a.json");
             std::ofstream(f.Path() / "a.json", std::ios::in | std::ios::out) << "une|1\ndeu|2\n";
             fs::last_write_time(f.Path() / "a.json", time);
         },
         {u"une|1", u"deu|2"}},
        {"a file that sorts first added",
         [](const FontLibrary& f) { f.Write("0.json", "zero|0\n"); },
         {u"zero|0"}},
        {"the file removed", [](const FontLibrary& f) { fs::remove(f.Path() / "a.json"); }, {}},
    };
    for (const Case& c : cases) {
        folder.Write("a.json", "one|1\ntwo|2\n");
        fs::remove(folder.Path() / "0.json");
        Age(folder, "a.json", 200);
        ASSERT_EQ(Entries(), (sdk::StringList{u"one|1", u"two|2"})) << c.label;
        c.change(folder);
        EXPECT_EQ(Entries(), c.entries) << c.label;
    }
}

TEST_F(MapFileCacheTest, RecentChangesAndLinksAreLookedAtEveryTime)
{
    // Just written: a second write within the timestamps' resolution would not show.
    MapFileCache careful;
    careful.Entries(folder.Text(), FindFirstJson, ReadLines);
    careful.Entries(folder.Text(), FindFirstJson, ReadLines);
    EXPECT_EQ(reads, 2);

    // A link can point elsewhere without the folder changing.
    folder.Link("0.json", folder.Path() / "a.json");
    finds = 0;
    Entries();
    Entries();
    EXPECT_EQ(finds, 2);
}

// A stamp settles on the later of its two times: an old modification time says nothing when the file
// changed a moment ago.
TEST(FileStamp, SettlesOnTheLaterOfItsTimes)
{
    const std::int64_t now = 1'000'000'000'000;
    const std::chrono::milliseconds settled(100);
    const std::int64_t old = now - 10'000'000'000;
    const std::int64_t recent = now - 1'000'000;
    EXPECT_TRUE(IsSettled(FileStamp{1, 2, 3, old, old}, now, settled));
    EXPECT_FALSE(IsSettled(FileStamp{1, 2, 3, old, recent}, now, settled));
    EXPECT_FALSE(IsSettled(FileStamp{1, 2, 3, recent, old}, now, settled));
}

TEST_F(MapFileCacheTest, NamesAreFoundIgnoringCaseFirstEntryFirst)
{
    folder.Write("a.json", "Home|1\nHOME|2\n\u00c4rger|3\nplain\n");
    Entries();
    EXPECT_EQ(cache.FindCaseless(u"home"), 0u);
    EXPECT_EQ(cache.FindCaseless(u"\u00e4RGER"), 2u);
    EXPECT_EQ(cache.FindCaseless(u"PLAIN"), 3u);
    EXPECT_EQ(cache.FindCaseless(u"hom"), MapFileCache::npos);
    // A new file means a new index.
    folder.Write("a.json", "other|9\n");
    Age(folder, "a.json", 50);
    Entries();
    EXPECT_EQ(cache.FindCaseless(u"home"), MapFileCache::npos);
    EXPECT_EQ(cache.FindCaseless(u"OTHER"), 0u);
}

} // namespace
} // namespace corvane::iconfont
