/*
 * Checks on a real file system which changes InotifyWatch reports for the files and folders it was
 * given. A test calls Watch with a list of files and a list of folders, changes something on disk,
 * and asks TakeChanges whether anything relevant happened. Taking the changes also clears them, so
 * the order of the calls matters: a second call without a new change must return false.
 */
#include "host/serve/inotifywatch.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

TEST(InotifyWatch, SeesWhatConcernsTheWatchedFilesAndFolders)
{
    // The kernel queues a notice before the call that caused it returns, so no waiting is needed.
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> change;
        // What the first TakeChanges after the change must return.
        bool seen;
    };
    const Case cases[] = {
        {"a write in place", [](const fs::path& f) { WriteText(f / "menu.json", "{}"); }, true},
        {"a save by rename",
         [](const fs::path& f) {
             // The new file's name is not a watched one; it is the rename onto menu.json that has
             // to be noticed.
             WriteText(f / "menu.json.new", "{}");
             fs::rename(f / "menu.json.new", f / "menu.json");
         },
         true},
        {"a removal", [](const fs::path& f) { fs::remove(f / "menu.json"); }, true},
        {"a new file beside it", [](const fs::path& f) { WriteText(f / "other.json", "{}"); }, false},
        {"the missing file's folder appears", [](const fs::path& f) { fs::create_directory(f / "later"); },
         true},
        {"another folder appears", [](const fs::path& f) { fs::create_directory(f / "elsewhere"); }, false},
        {"a font added to the library",
         [](const fs::path& f) { WriteText(f / "library" / "Some Font" / "font.ttf", ""); }, true},
        {"a new font folder", [](const fs::path& f) { fs::create_directory(f / "library" / "New Font"); },
         true},
        {"a change below a font folder",
         [](const fs::path& f) { WriteText(f / "library" / "Some Font" / "deeper" / "x", ""); }, false},
    };
    // A fresh folder and a fresh watch per case keep one case's notices out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteText(folder / "menu.json", "{\"position\": 1}");
        // The deeper folder exists before the watch starts, so the last case tests a write two
        // levels below the library and not the creation of a folder.
        fs::create_directories(folder / "library" / "Some Font" / "deeper");
        InotifyWatch watch;
        // Neither later nor the file in it exists yet. That is no error for Watch: its result
        // stays empty, and the folder's appearance counts as a change.
        EXPECT_TRUE(watch.Watch({folder / "menu.json", folder / "later" / "linked.pdf"}, {folder / "library"})
                        .empty());
        EXPECT_FALSE(watch.TakeChanges()) << "nothing yet";
        c.change(folder.Path());
        EXPECT_EQ(watch.TakeChanges(), c.seen);
        EXPECT_FALSE(watch.TakeChanges()) << "each notice is taken once";
    }
}

TEST(InotifyWatch, DevicesAreNotWatched)
{
    // Every write to /dev/null, by any process, is a change of it.
    TempFolder folder;
    InotifyWatch watch;
    // Passing a device is not an error either; it is left out without a word in the result.
    EXPECT_TRUE(watch.Watch({"/dev/null", folder / "menu.json"}, {}).empty());
    WriteText("/dev/null", "{}");
    EXPECT_FALSE(watch.TakeChanges());
    WriteText(folder / "menu.json", "{}");
    EXPECT_TRUE(watch.TakeChanges()) << "the other files are still watched";
}

TEST(InotifyWatch, WatchReplacesWhatIsWatched)
{
    TempFolder folder;
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    InotifyWatch watch;
    watch.Watch({folder / "a" / "one"}, {});
    watch.Watch({folder / "b" / "two"}, {});
    // Removing an inotify watch queues an event of its own, IN_IGNORED, which must not be taken
    // for a change of a file.
    EXPECT_FALSE(watch.TakeChanges()) << "giving a folder up is no change";
    WriteText(folder / "a" / "one", "");
    EXPECT_FALSE(watch.TakeChanges());
    WriteText(folder / "b" / "two", "");
    EXPECT_TRUE(watch.TakeChanges());
}

} // namespace
} // namespace corvane::host::testing
