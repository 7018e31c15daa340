// Font libraries are downloaded: a map file, SVG font or font file may be a named pipe or a link to a
// device. Such a file is not read: no hang on a pipe without a writer, no endless read of /dev/zero.
// Each case runs in a child process under an alarm, so that a regression fails instead of hanging.
#include "iconfont/iconfontobject.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::iconfont {
namespace {

namespace fs = std::filesystem;

// Runs check in a child process that is killed after a few seconds; true when it returned true.
bool InChildWithin(const std::function<bool()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{std::uint64_t{2} << 30, RLIM_INFINITY}; // an endless read dies early
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum class Special
{
    Pipe,
    DeviceLink,
};

void Make(const fs::path& path, Special kind)
{
    fs::create_directories(path.parent_path());
    if (kind == Special::Pipe)
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else
        fs::create_symlink("/dev/zero", path);
}

class SpecialFilesHostileTest : public ::testing::TestWithParam<Special>
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        if (GetParam() == Special::DeviceLink)
            GTEST_SKIP() << "no memory limit for the child under AddressSanitizer";
#endif
        object.fontLibraryFolder = library.Text();
        object.fontAwesomeFolder = test::FolderText(library.Path() / "fa");
    }

    test::FontLibrary library;
    iconfont::testing::IconFontObject object;
};

TEST_P(SpecialFilesHostileTest, MapFileIsNotRead)
{
    Make(library.Path() / "Odd" / "map.json", GetParam());
    EXPECT_TRUE(InChildWithin([&] {
        sdk::StringList map;
        object.GetIconFontMap(u"Odd", map);
        return map.size() == 94; // the keyboard characters
    }));
}

TEST_P(SpecialFilesHostileTest, SvgFontsAreNotRead)
{
    Make(library.Path() / "fa" / "fontawesome-webfont.svg", GetParam());
    Make(library.Path() / "Material Icons" / "MaterialIcons-Regular.svg", GetParam());
    EXPECT_TRUE(InChildWithin([&] {
        std::int32_t units = -1;
        std::int32_t advance = -1;
        return object.GetFontAwesomeSVG(u"glass", units, advance).empty() &&
               object.GetMaterialIconSVG(u"home", units, advance).empty() && units == -1 && advance == -1;
    }));
}

TEST_P(SpecialFilesHostileTest, FontFilesAreNotRead)
{
    Make(library.Path() / "fa" / "fontawesome-webfont.ttf", GetParam());
    Make(library.Path() / "Odd" / "odd.ttf", GetParam());
    EXPECT_TRUE(InChildWithin([&] {
        object.iconFontName = u"Font Awesome";
        const bool awesome = object.GetIconSVG(u"glass", u"c").find(u"d=\"\"") != sdk::String::npos;
        object.iconFontName = u"Odd";
        const bool odd = object.GetIconSVG(u"glass", u"c").find(u"d=\"\"") != sdk::String::npos;
        return awesome && odd && object.GetFamilyName(u"Odd") == u"Odd";
    }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFilesHostileTest,
                         ::testing::Values(Special::Pipe, Special::DeviceLink), [](const auto& param) {
                             return param.param == Special::Pipe ? "Pipe" : "DeviceLink";
                         });

} // namespace
} // namespace corvane::iconfont
