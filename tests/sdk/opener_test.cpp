#include "sdk/opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::sdk {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script standing in for xdg-open: it writes down its arguments, the signals it has blocked and
// ignored and its session, says something on its standard output, and ends well.
class OpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "corvane-opener-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        capture = root / "captured";
        script = root / "opener";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ printf '%s\\n' \"$#\" \"$@\"\n"
                              // Read by the shell itself: a child reading it would see the shell
                              // waiting for that child, with its signals blocked.
                              << "  while IFS= read -r line; do case \"$line\" in SigBlk:*|SigIgn:*)\n"
                              << "    printf '%s\\n' \"$line\";; esac; done < /proc/$$/status\n"
                              << "  echo \"session $(cut -d' ' -f6 /proc/$$/stat)\"\n"
                              << "} > '" << capture.string() << ".tmp'\n"
                              << "echo 'said on standard output'\n"
                              << "mv '" << capture.string() << ".tmp' '" << capture.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("CORVANE_OPENER", script.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("CORVANE_OPENER");
        fs::remove_all(root);
    }

    // The opener runs detached, so what it wrote is awaited here.
    std::string Captured()
    {
        for (int i = 0; i < 1000 && !fs::exists(capture); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ReadText(capture);
    }

    fs::path root;
    fs::path capture;
    fs::path script;
};

TEST_F(OpenerTest, PassesTheTargetAsOneArgumentWithoutAShell)
{
    const std::string target = "/tmp/my docs/a b;$(touch " + (root / "injected").string() + ")'\".pdf";
    const OpenerStart start = StartOpener(target);
    EXPECT_TRUE(start.started);
    EXPECT_EQ(start.problem, "");
    EXPECT_EQ(Captured().substr(0, target.size() + 3), "1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(root / "injected"));
}

// serve takes its stop signals through a descriptor, ignores SIGPIPE and writes the address on its
// standard output: the browser it opens must see none of that, and must outlive a Ctrl+C in its terminal.
TEST_F(OpenerTest, TheOpenerStartsAsANewProgramApart)
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGCHLD);
    sigset_t before;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &before), 0);
    const auto pipeBefore = std::signal(SIGPIPE, SIG_IGN);
    const int out = ::dup(STDOUT_FILENO);
    const int err = ::dup(STDERR_FILENO);
    const int outFile = ::open((root / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFile = ::open((root / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(outFile, STDOUT_FILENO);
    ::dup2(errFile, STDERR_FILENO);

    const OpenerStart start = StartOpener("/tmp/a.pdf");

    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (const int fd : {out, err, outFile, errFile}) {
        ::close(fd);
    }
    std::signal(SIGPIPE, pipeBefore);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    EXPECT_TRUE(start.started) << start.problem;
    const std::string captured = Captured();
    EXPECT_NE(captured.find("SigBlk:\t0000000000000000\n"), std::string::npos) << captured;
    EXPECT_NE(captured.find("SigIgn:\t0000000000000000\n"), std::string::npos) << captured;
    EXPECT_EQ(captured.find("session " + std::to_string(::getsid(0)) + "\n"), std::string::npos) << captured;
    EXPECT_EQ(ReadText(root / "out"), "");
    EXPECT_EQ(ReadText(root / "err"), "said on standard output\n");
}

TEST_F(OpenerTest, AnOpenerThatDoesNotStartOrFailsAtOnceIsReported)
{
    const fs::path notAProgram = root / "not-a-program";
    std::ofstream(notAProgram) << "no interpreter line, no machine code\n";
    fs::permissions(notAProgram, fs::perms::owner_all);
    const fs::path killed = root / "killed";
    std::ofstream(killed) << "#!/bin/sh\nkill -TERM $$\n";
    fs::permissions(killed, fs::perms::owner_all);
    const struct
    {
        std::string opener;
        std::string target;
        std::string says;
    } cases[] = {
        {(root / "no-such-opener").string(), "/tmp/a.pdf", "No such file or directory"},
        {"corvane-no-such-opener-on-path", "/tmp/a.pdf", "no program to open it was found"},
        {notAProgram.string(), "/tmp/a.pdf", "Exec format error"},
        // Started, but it gave up at once, as xdg-open does without a viewer.
        {"/bin/false", "/tmp/a.pdf", "the opener /bin/false ended with status 1"},
        {killed.string(), "/tmp/a.pdf", "ended by signal 15"},
        {script.string(), "", "it has no name"},
    };
    for (const auto& row : cases) {
        setenv("CORVANE_OPENER", row.opener.c_str(), 1);
        const OpenerStart start = StartOpener(row.target);
        EXPECT_FALSE(start.started) << row.opener;
        EXPECT_NE(start.problem.find(row.says), std::string::npos) << row.opener << ": " << start.problem;
    }
    EXPECT_FALSE(fs::exists(capture));
}

} // namespace
} // namespace corvane::sdk
