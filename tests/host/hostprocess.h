#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Running corvane-host as a user does, and reading what it wrote.
namespace corvane::host::testing {

struct RunResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs corvane-host with the test build's module and the given arguments, standard input from input.
RunResult RunHost(const std::vector<std::string>& arguments, const std::string& input = {});
// The same with the program's address space limited to megabytes (prlimit --as), so that it runs out of
// memory where a large input needs more.
RunResult RunHostWithMemoryLimit(std::size_t megabytes, const std::vector<std::string>& arguments,
                                 const std::string& input = {});
// The same with standard output on /dev/full, where every write fails; out stays empty.
RunResult RunHostIntoFullDevice(const std::vector<std::string>& arguments, const std::string& input = {});
// The same without the power to ignore file permissions: run as root, the program runs as the user
// nobody, so that a read-only folder or an unreadable file stops it as it stops anyone else. What it
// reads and writes must be open to that user.
RunResult RunHostWithoutPrivileges(const std::vector<std::string>& arguments, const std::string& input = {});
// The same started by the command prefix, which ends by running the program with the arguments it is
// given after its own (as unshare, setpriv or sh -c '...; "$@"' do).
RunResult RunHostUnder(const std::vector<std::string>& prefix, const std::vector<std::string>& arguments,
                       const std::string& input = {});
// Whether RunHostWithoutPrivileges can work here: as root, whether the user nobody can run the program,
// read the module and write into folder (a checkout below a private home folder is out of reach).
bool CanRunWithoutPrivileges(const std::filesystem::path& folder);

// A fresh folder under the build tree, removed with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct Picture
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;
    // 0x00BBGGRR
    std::uint32_t At(std::int32_t x, std::int32_t y) const;
};

// Decodes a PNG file; fails the test when it cannot.
Picture ReadPng(const std::filesystem::path& file);

std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

} // namespace corvane::host::testing
