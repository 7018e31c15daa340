#include "host/common/files.h"

#include "host/common/hosterror.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

struct stat StatusOf(const fs::path& file)
{
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status;
}

// The umask for one test; the one before comes back with the object.
class Umask
{
public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t before_;
};

// The names in folder, to see that no temporary file stays.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A file written anew keeps its mode whatever the umask says; a new file gets the umask's mode.
TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces)
{
    const Umask mask(022);
    const struct
    {
        const char* name;
        mode_t before; // 0 for no file
        mode_t after;
    } cases[] = {
        {"private", 0600, 0600}, {"open to all", 0666, 0666},
        {"group", 0640, 0640},   {"set-user-ID", 04755, 04755},
        {"new", 0, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "menu.bin";
        if (c.before != 0) {
            WriteText(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        }
        WriteFileAtomically(file, std::string_view("new"));
        EXPECT_EQ(ReadText(file), "new");
        EXPECT_EQ(StatusOf(file).st_mode & 07777, c.after);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"menu.bin"});
    }
}

TEST(WriteFileAtomically, KeepsTheOwnerAndGroup)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempFolder folder;
    const fs::path file = folder / "menu.bin";
    WriteText(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0620), 0);
    WriteFileAtomically(file, std::string_view("new"));
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0620u);
}

// Through a symbolic link, or a chain of them, relative or absolute, the file they lead to is written
// and keeps its mode; the links stay links. A link that leads nowhere makes the file it names.
TEST(WriteFileAtomically, WritesTheFileALinkLeadsTo)
{
    TempFolder folder;
    fs::create_directories(folder / "real");
    WriteText(folder / "real/menu.bin", "old");
    ASSERT_EQ(::chmod((folder / "real/menu.bin").c_str(), 0600), 0);
    fs::create_symlink("real/menu.bin", folder / "second");
    fs::create_symlink(folder / "second", folder / "first");
    WriteFileAtomically(folder / "first", std::string_view("new"));
    EXPECT_EQ(ReadText(folder / "real/menu.bin"), "new");
    EXPECT_EQ(StatusOf(folder / "real/menu.bin").st_mode & 07777, 0600u);
    EXPECT_EQ(fs::read_symlink(folder / "first"), folder / "second");
    EXPECT_EQ(fs::read_symlink(folder / "second"), "real/menu.bin");
    EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"menu.bin"});

    fs::create_symlink("real/made.bin", folder / "dangling");
    WriteFileAtomically(folder / "dangling", std::string_view("made"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(ReadText(folder / "real/made.bin"), "made");
}

// What cannot be written back as it was is refused, naming the file as given, and left alone.
TEST(WriteFileAtomically, RefusesWhatItCannotKeep)
{
    const struct
    {
        const char* name;
        bool pipe;
        mode_t mode;
        const char* message;
    } cases[] = {
        {"read-only", false, 0444, ": the file is read-only, so it is left as it was"},
        {"no permission at all", false, 0000, ": the file is read-only, so it is left as it was"},
        {"a named pipe", true, 0644, ": cannot write: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directories(folder / "real");
        const fs::path file = folder / "real/menu.bin";
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), c.mode), 0);
        } else {
            WriteText(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        fs::create_symlink(file, folder / "link");
        for (const fs::path& given : {file, folder / "link"}) {
            try {
                WriteFileAtomically(given, std::string_view("new"));
                ADD_FAILURE() << "written: " << given;
            } catch (const HostError& error) {
                EXPECT_EQ(error.what(), given.string() + c.message);
            }
            EXPECT_EQ(WriteProblem(given), given.string() + c.message);
        }
        const struct stat status = StatusOf(file);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_EQ(S_ISFIFO(status.st_mode), c.pipe);
        if (!c.pipe) {
            ::chmod(file.c_str(), 0600);
            EXPECT_EQ(ReadText(file), "old");
        }
        EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"menu.bin"});
    }
}

} // namespace
} // namespace corvane::host::testing
