/*
 * Checks where the host looks for its font library and its module, comparing paths by position, so
 * that a change of precedence fails a test as a missing path does. The XDG values are handed in
 * through an XdgEnvironment, so the outcome does not hang on the settings of whoever runs the
 * tests. Where the answer depends on what exists, the tests build a small tree in a TempFolder.
 * Expected installed paths are worked out from the folders the build defines relative to the
 * program.
 */
#include "host/common/searchpaths.h"

#include "hostprocess.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

// Compared as text because fs::path equality ignores doubled slashes: "/b//x" and "/b/x" are equal
// as paths but differ as strings.
std::vector<std::string> Strings(const std::vector<fs::path>& paths)
{
    std::vector<std::string> strings;
    for (const fs::path& path : paths) {
        strings.push_back(path.string());
    }
    return strings;
}

// Where the build's install layout puts the library and the module, seen from the program's folder.
fs::path Installed(const fs::path& programFolder, const char* fromProgram, const char* name)
{
    // Takes out ".." by text alone, so a program folder such as /opt/cm/bin need not exist.
    return (programFolder / fromProgram / name).lexically_normal();
}

TEST(SearchPaths, FontLibraryCandidatesFollowTheXdgRules)
{
    const std::string below = "/corvane-menu/fontlibrary";
    const std::string installed = Installed("/opt/cm/bin", CORVANE_DATA_FROM_PROGRAM, "fontlibrary").string();
    const struct
    {
        const char* name;
        // Data home, home and the colon-separated data dirs, in that order. "::rel:/c/:" splits
        // into two empty entries, rel, /c/ and a last empty one; /c/ alone gives a candidate.
        XdgEnvironment environment;
        // Order matters: the user's library, the installed one, then the data dirs in the order
        // they are listed.
        std::vector<std::string> expected;
    } cases[] = {
        {"all set", {"/data", "/home/u", "/a:/b/"}, {"/data" + below, installed, "/a" + below, "/b" + below}},
        {"data home unset: ~/.local/share",
         {"", "/home/u", "/a"},
         {"/home/u/.local/share" + below, installed, "/a" + below}},
        {"relative data home is ignored",
         {"rel", "/home/u", "/a"},
         {"/home/u/.local/share" + below, installed, "/a" + below}},
        {"no home at all", {"", "", "/a"}, {installed, "/a" + below}},
        {"relative home is no home", {"", "home", "/a"}, {installed, "/a" + below}},
        {"data dirs unset: the usual two",
         {"/data", "", ""},
         {"/data" + below, installed, "/usr/local/share" + below, "/usr/share" + below}},
        {"empty and relative entries are skipped",
         {"/data", "", "::rel:/c/:"},
         {"/data" + below, installed, "/c" + below}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Strings(FontLibraryCandidates("/opt/cm/bin", c.environment)), c.expected);
    }
    EXPECT_EQ(Strings(FontLibraryCandidates("", {"/data", "", "/a"})),
              (std::vector<std::string>{"/data" + below, "/a" + below}))
        << "without a program folder there is no installed library";
}

// The first candidate that is a folder wins; a file of that name does not count.
TEST(SearchPaths, FindFontLibraryTakesTheFirstFolderThatExists)
{
    const struct
    {
        const char* name;
        std::vector<std::string> folders; // of "home", "installed", "dirs"
        std::vector<std::string> files;
        // A key of the places map below, as the entries of folders and files are.
        std::string expected;
    } cases[] = {
        {"the user's library before the installed one", {"home", "installed"}, {}, "home"},
        {"the installed library before the data dirs", {"installed", "dirs"}, {}, "installed"},
        {"a data dir entry", {"dirs"}, {}, "dirs"},
        {"a file is not a library", {"dirs"}, {"home", "installed"}, "dirs"},
        {"none: the installed place, for the messages", {}, {}, "installed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path program = root / "prefix" / "bin";
        fs::create_directories(program);
        const std::map<std::string, fs::path> places = {
            {"home", root / "home" / "corvane-menu" / "fontlibrary"},
            {"installed", Installed(program, CORVANE_DATA_FROM_PROGRAM, "fontlibrary")},
            {"dirs", root / "dirs" / "corvane-menu" / "fontlibrary"},
        };
        for (const std::string& folder : c.folders) {
            fs::create_directories(places.at(folder));
        }
        for (const std::string& file : c.files) {
            // The file stands exactly where the library folder would be, which needs the folders
            // above it.
            fs::create_directories(places.at(file).parent_path());
            WriteText(places.at(file), "");
        }
        // "more" is never created, so a search that reaches the data dirs has to pass over a
        // missing entry before it finds "dirs".
        const XdgEnvironment environment{(root / "home").string(), "/nonexistent-home",
                                         (root / "more").string() + ":" + (root / "dirs").string()};
        EXPECT_EQ(FindFontLibrary(program, environment), places.at(c.expected));
    }
}

// The build tree's own module counts only where CMakeCache.txt marks the folder above the program as one.
TEST(SearchPaths, ModuleCandidatesReachTheBuildTreeOnlyFromABuildTree)
{
    TempFolder tree;
    const fs::path program = tree / "host";
    fs::create_directories(program);
    const std::vector<fs::path> installed = ModuleCandidates(program);
    // Stops the test here on another size, since the lines below index the list.
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(installed[0], Installed(program, CORVANE_MODULE_FROM_PROGRAM, "CorvaneMenu.uvtx"));
    EXPECT_EQ(installed[1], program / "CorvaneMenu.uvtx");

    // An empty file is enough as the mark. The build tree's module then comes last, after both
    // installed places.
    WriteText(tree / "CMakeCache.txt", "");
    const std::vector<fs::path> built = ModuleCandidates(program);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[2], tree / "CorvaneMenu.uvtx");
    EXPECT_TRUE(ModuleCandidates("").empty());
}

} // namespace
} // namespace corvane::host::testing
