/*
 * Checks how the help document's path is derived from the module's path and what is passed to the
 * program that opens it. A shell script in a temporary folder takes the opener's place through an
 * environment variable and writes its arguments to a file, which the test waits for and compares.
 */
#include "ui/helpdocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace corvane::ui {
namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep parallel runs apart. The folder is removed before it is
        // created, so leftovers of an aborted run with the same id cannot be read as results.
        root = fs::temp_directory_path() / ("corvane-help-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST(HelpDocumentTest, PathReplacesTheModuleExtension)
{
    using detail::HelpDocumentPath;
    EXPECT_EQ(HelpDocumentPath("/opt/corvane/CorvaneMenu.uvtx"), "/opt/corvane/CorvaneMenu.pdf");
    EXPECT_EQ(HelpDocumentPath("C:\\Ext\\CorvaneMenu.vtx64"), "C:\\Ext\\CorvaneMenu.pdf");
    EXPECT_EQ(HelpDocumentPath("C:\\Ext\\CorvaneMenu.vtx"), "C:\\Ext\\CorvaneMenu.pdf");
    // Every occurrence, folders included, in the fixed order.
    EXPECT_EQ(HelpDocumentPath("/a.vtx/b.uvtx"), "/a.pdf/b.pdf");
    // A path without a known extension comes back unchanged.
    EXPECT_EQ(HelpDocumentPath("/plain/program"), "/plain/program");
}

// Captures what the opener receives through a script standing in for xdg-open.
class OpenerTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        capture = root / "arguments";
        const fs::path script = root / "opener";
        // The script prints the argument count, then each argument on its own line. Writing to a
        // .tmp file and renaming it means that the capture file is complete as soon as it exists,
        // which Captured relies on.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << capture.string()
                              << ".tmp'\n"
                              << "mv '" << capture.string() << ".tmp' '" << capture.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("CORVANE_OPENER", script.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("CORVANE_OPENER");
        TempFolder::TearDown();
    }

    // The opener runs detached, so its output is awaited here.
    std::string Captured()
    {
        // Waits at most 500 times 10 ms, about five seconds; after that the text is empty and the
        // comparison fails.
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

TEST_F(OpenerTest, OpenHelpDocumentNamesTheFileBesideTheLoadedCode)
{
    // Linked statically into this test program, the helpers find the program itself.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const HelpOpening opening = OpenHelpDocument();
    EXPECT_EQ(opening.path, detail::HelpDocumentPath(program));
    EXPECT_EQ(opening.problem, "");
    // The leading 1 proves that the path arrived as a single argument.
    EXPECT_EQ(Captured(), "1\n" + detail::HelpDocumentPath(program) + "\n");
}

} // namespace
} // namespace corvane::ui
