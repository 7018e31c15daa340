/*
 * Runs the host program as a child process and collects its exit code, standard output and
 * standard error for the tests. The RunHost functions share one helper and differ in the words put
 * before the program, such as a limit or a change of user, or in where its output goes. The
 * child's streams are files in a temporary folder rather than pipes, so a long output cannot block
 * it. Helpers for text files, temporary folders and PNG pictures complete the set.
 */
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it on gives the child the test's own
// environment.
extern char** environ;

namespace corvane::host::testing {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text)
{
    // The stream is a temporary, so the file is closed when the statement ends and can be read
    // straight after. Earlier content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

TempFolder::TempFolder()
{
    const fs::path base = fs::path(CORVANE_BINARY_DIR) / "test-tmp";
    fs::create_directories(base);
    // mkdtemp writes the name it chose over the six X's, so it needs a string it can change.
    std::string pattern = (base / "host-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

namespace {

// Builds the command as prefix, program, module, then the test's arguments, and waits for it to
// end. If output is given, standard output goes there and is not read back.
RunResult Run(std::vector<std::string> argv, const std::vector<std::string>& arguments,
              const std::string& input, const char* output = nullptr)
{
    TempFolder io;
    WriteText(io / "in", input);
    for (const char* part : {CORVANE_HOST_PROGRAM, "--module", CORVANE_MODULE_FILE}) {
        argv.push_back(part);
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Taken only once argv is complete, since adding a string could move the others and leave
    // these pointers dangling. The list must end with a null pointer.
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    // The child opens these files before it starts the command, so a prefix that gives up root
    // does so with the streams already open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (io / "in").c_str(), O_RDONLY, 0);
    const std::string out = output != nullptr ? std::string(output) : (io / "out").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Does not search PATH, so the first word has to be a path. A failure comes back as the return
    // value.
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv.front();
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is told apart as a shell does it: signal 11 gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = output != nullptr ? std::string() : ReadText(io / "out");
    result.err = ReadText(io / "err");
    return result;
}

} // namespace

RunResult RunHost(const std::vector<std::string>& arguments, const std::string& input)
{
    return Run({}, arguments, input);
}

RunResult RunHostWithMemoryLimit(std::size_t megabytes, const std::vector<std::string>& arguments,
                                 const std::string& input)
{
    // Shifting by 20 turns megabytes into bytes: 64 becomes 67108864. The "--" keeps prlimit from
    // taking the host's options as its own.
    return Run({"/usr/bin/prlimit", "--as=" + std::to_string(megabytes << 20), "--"}, arguments, input);
}

RunResult RunHostIntoFullDevice(const std::vector<std::string>& arguments, const std::string& input)
{
    // Linux fails writes to this device as if the disk were full.
    return Run({}, arguments, input, "/dev/full");
}

RunResult RunHostUnder(const std::vector<std::string>& prefix, const std::vector<std::string>& arguments,
                       const std::string& input)
{
    return Run(prefix, arguments, input);
}

RunResult RunHostWithoutPrivileges(const std::vector<std::string>& arguments, const std::string& input)
{
    if (::geteuid() != 0) {
        return Run({}, arguments, input);
    }
    return Run({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}, arguments, input);
}

// Tells whether the user that RunHostWithoutPrivileges changes to can run the program, read the
// module and write to folder. A test not run as root has no user to change to.
bool CanRunWithoutPrivileges(const fs::path& folder)
{
    if (::geteuid() != 0) {
        return true;
    }
    // The "sh" after the script becomes $0, so the program, the module and the folder are $1, $2
    // and $3.
    std::vector<std::string> argv = {"/usr/bin/setpriv",
                                     "--reuid=65534",
                                     "--regid=65534",
                                     "--clear-groups",
                                     "/bin/sh",
                                     "-c",
                                     "test -x \"$1\" && test -r \"$2\" && test -w \"$3\"",
                                     "sh",
                                     CORVANE_HOST_PROGRAM,
                                     CORVANE_MODULE_FILE,
                                     folder.string()};
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (::access(pointers[0], X_OK) != 0 ||
        posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::uint32_t Picture::At(std::int32_t x, std::int32_t y) const
{
    // Packs red into the lowest byte. The caller keeps x and y inside the picture; nothing here
    // checks them.
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

Picture ReadPng(const fs::path& file)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << file << ": " << image.message;
        return picture;
    }
    // Set between the two read calls: it asks for three bytes a pixel whatever the file holds, and
    // PNG_IMAGE_SIZE depends on it. A 4 by 2 picture needs 24 bytes.
    image.format = PNG_FORMAT_RGB;
    picture.width = std::int32_t(image.width);
    picture.height = std::int32_t(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << file << ": " << image.message;
        // Drops the size and any rows already read, so a failed read gives an empty picture.
        picture = {};
    }
    return picture;
}

} // namespace corvane::host::testing
