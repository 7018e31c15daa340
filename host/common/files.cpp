#include "host/common/files.h"

#include "host/common/hosterror.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

std::string SystemMessage(int error)
{
    return std::strerror(error);
}

} // namespace

std::string ReadFileText(const fs::path& file)
{
    std::error_code error;
    if (fs::is_directory(file, error)) {
        throw HostError(file.string() + ": is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw HostError(file.string() + ": cannot open: " + SystemMessage(errno));
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw HostError(file.string() + ": cannot read: " + SystemMessage(errno));
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& file)
{
    const std::string text = ReadFileText(file);
    return {text.begin(), text.end()};
}

// The cause when a new file cannot be made in folder: the system's word for the temporary file speaks of
// a file the user never named.
std::string CreateProblem(const fs::path& folder, int error)
{
    std::error_code ignored;
    if (error == ENOENT && !fs::exists(folder, ignored)) {
        return "cannot write: there is no folder " + folder.string();
    }
    if (error == ENOTDIR) {
        return "cannot write: " + folder.string() + " is not a folder";
    }
    return "cannot create a file in " + folder.string() + ": " + SystemMessage(error);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes)
{
    std::error_code status;
    if (!file.has_filename() || fs::is_directory(file, status)) {
        throw HostError(file.string() + ": cannot write: is a folder, not a file");
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw HostError(file.string() + ": " + CreateProblem(folder, errno));
    }
    const fs::path temporary = pattern;
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        written += std::size_t(n);
    }
    // mkstemp creates the file for its owner only; give it the mode an ordinary new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw HostError(file.string() + ": cannot write: " + SystemMessage(error));
    }
}

void WriteFileAtomically(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string DestinationProblem(const fs::path& folder, const fs::path& relative)
{
    fs::path place = folder;
    for (const fs::path& component : relative.parent_path()) {
        const fs::path parent = place;
        place /= component;
        struct stat status
        {
        };
        if (::stat(place.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return place.string() + ": " + SystemMessage(errno);
            }
            // Publishing makes the rest of the way; the last folder there must take it.
            if (::access(parent.c_str(), W_OK | X_OK) != 0) {
                return "cannot create the folder " + place.string() + ": " + SystemMessage(errno);
            }
            return {};
        }
        if (!S_ISDIR(status.st_mode)) {
            return place.string() + " is not a folder";
        }
    }
    if (::access(place.c_str(), W_OK | X_OK) != 0) {
        return "cannot write into " + place.string() + ": " + SystemMessage(errno);
    }
    std::error_code error;
    if (fs::is_directory(folder / relative, error)) {
        return (folder / relative).string() + " is a folder, not a file";
    }
    return {};
}

void CopyFileAtomically(const fs::path& source, const fs::path& target)
{
    WriteFileAtomically(target, ReadFileText(source));
}

} // namespace corvane::host
