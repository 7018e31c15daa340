/*
 * Turns a request path into an open regular file below a root folder, and tells how that file is
 * to be sent. The path is first cut into checked names, then the folders are walked one descriptor
 * at a time, so the answer rests on what was opened and not on a path string looked up twice. A
 * failed step ends the walk with a lookup result instead of an exception. The search for a page's
 * closing tag works on the descriptor handed out here and reads at given offsets, so it does not
 * disturb the file's position.
 */
#include "host/serve/sitefiles.h"

#include "sdk/asciitext.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

struct ContentType
{
    const char* extension;
    const char* type;
};

// LowerExtension's result is compared exactly with these, so an extension is entered in lower case
// and with its dot.
constexpr ContentType kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".txt", "text/plain; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".eot", "application/vnd.ms-fontobject"},
    {".pdf", "application/pdf"},
    {".zip", "application/zip"},
};

std::string LowerExtension(const std::string& name)
{
    return sdk::LowerAscii(fs::path(name).extension().string());
}

// Must come straight after the failed openat, since it reads errno. A link met where a folder was
// wanted fails with ENOTDIR rather than ELOOP, so the entry itself is looked at to tell a link
// from a missing name.
SiteFile::Lookup OpenProblem(int dir, const std::string& name)
{
    const int error = errno;
    struct stat status
    {
    };
    if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
        return SiteFile::Lookup::Refused;
    }
    return error == ELOOP ? SiteFile::Lookup::Refused : SiteFile::Lookup::NotFound;
}

} // namespace

const char* ContentTypeOf(const std::string& name)
{
    const std::string extension = LowerExtension(name);
    for (const ContentType& entry : kContentTypes) {
        if (extension == entry.extension) {
            return entry.type;
        }
    }
    return "application/octet-stream";
}

bool IsPage(const std::string& name)
{
    const std::string extension = LowerExtension(name);
    return extension == ".html" || extension == ".htm";
}

// Examples: "/" gives index.html, "/docs/" gives docs and index.html, "/a//./b" gives a and b, and
// "/docs" ends as Folder when docs is a directory. A ".." is refused even where it would stay
// inside the root.
SiteFile OpenSiteFile(const fs::path& root, const std::string& path)
{
    SiteFile file;
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
        file.lookup = SiteFile::Lookup::Refused;
        return file;
    }
    std::vector<std::string>& components = file.components;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            file.lookup = SiteFile::Lookup::Refused;
            return file;
        }
        if (!component.empty() && component != ".") {
            // Hidden files and folders (a repository's .git, an .env, the publish record) are no part of
            // the site a browser sees, and a site served to the network must not give them away.
            if (component.front() == '.') {
                file.lookup = SiteFile::Lookup::NotFound;
                return file;
            }
            components.push_back(component);
        }
        start = end + 1;
    }
    if (path.back() == '/' || components.empty()) {
        components.push_back("index.html");
    }

    // The root itself may be a symbolic link; links are refused from the first component below it.
    sdk::FileDescriptor dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) {
        return file;
    }
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        sdk::FileDescriptor next(
            ::openat(dir.Get(), components[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) {
            file.lookup = OpenProblem(dir.Get(), components[i]);
            return file;
        }
        dir = std::move(next);
    }
    const std::string& name = components.back();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the regular-file check below
    // then turns it away.
    sdk::FileDescriptor opened(
        ::openat(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.Valid()) {
        file.lookup = OpenProblem(dir.Get(), name);
        return file;
    }
    struct stat status
    {
    };
    // Asked of the open descriptor, so type and size belong to the file that will be sent even if
    // its name is replaced meanwhile.
    if (::fstat(opened.Get(), &status) != 0) {
        return file;
    }
    if (S_ISDIR(status.st_mode)) {
        file.lookup = SiteFile::Lookup::Folder;
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        return file;
    }
    file.lookup = SiteFile::Lookup::Found;
    file.file = std::move(opened);
    file.size = std::uint64_t(status.st_size);
    return file;
}

// With a size of 100000 the first block begins at 34464 and the second covers 0 to 34470, so a tag
// starting at 34463 is whole in the second. A failed read or a file that has become shorter gives
// size, as if there were no tag.
std::uint64_t FindBodyEnd(int fd, std::uint64_t size)
{
    constexpr std::string_view kBodyEnd = "</body>";
    constexpr std::size_t kBlock = 64 * 1024;
    // Each block overlaps the one after it by a tag's length less one, so that a tag across two is seen.
    char buffer[kBlock + kBodyEnd.size()];
    std::uint64_t end = size;
    while (end > 0) {
        const std::uint64_t begin = end > kBlock ? end - kBlock : 0;
        const std::size_t wanted =
            std::size_t(std::min<std::uint64_t>(size, end + kBodyEnd.size() - 1) - begin);
        std::size_t got = 0;
        while (got < wanted) {
            const ssize_t n = ::pread(fd, buffer + got, wanted - got, off_t(begin + got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return size;
            }
            got += std::size_t(n);
        }
        // Counts down so that the last tag in the block wins; fewer bytes than the tag has give no
        // round at all.
        for (std::size_t i = got >= kBodyEnd.size() ? got - kBodyEnd.size() + 1 : 0; i-- > 0;) {
            if (std::equal(kBodyEnd.begin(), kBodyEnd.end(), buffer + i,
                           [](char a, char b) { return sdk::LowerAscii(b) == a; })) {
                return begin + i;
            }
        }
        end = begin;
    }
    return size;
}

} // namespace corvane::host
