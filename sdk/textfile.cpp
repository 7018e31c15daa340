/*
 * Reads whole files as raw bytes or as UTF-16 text, the text reader building on the byte reader.
 * Content is gathered in a local and handed over only after a complete read.
 */
#include "sdk/textfile.h"

#include "sdk/textcodec.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::sdk {

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes)
{
    // Opened without blocking and checked before reading: see IsRegularFile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status
    {
    };
    std::string read;
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // The size only saves reallocations; the loop runs until read returns 0, so a file that has
    // grown is still read to its end.
    if (ok && status.st_size > 0) {
        read.reserve(static_cast<std::size_t>(status.st_size));
    }
    char block[65536];
    while (ok) {
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        read.append(block, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (ok) {
        bytes = std::move(read);
    }
    return ok;
}

bool ReadWindows1252File(const std::filesystem::path& path, std::u16string& text)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        return false;
    }
    text = sdk::FromWindows1252(std::string_view(bytes.data(), std::strlen(bytes.c_str())));
    return true;
}

bool IsRegularFile(const std::filesystem::path& path)
{
    // With an error code the query reports failure as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace corvane::sdk
