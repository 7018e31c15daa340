#pragma once

#include "sdk/filedescriptor.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The files of a published folder as the server sends them: found by a request's path without leaving
// the folder, and read as they are sent rather than whole.
namespace corvane::host {

struct SiteFile
{
    enum class Lookup
    {
        Found,
        Folder, // a folder asked for without the closing slash
        NotFound,
        Refused, // outside the folder, or through a symbolic link
    };
    Lookup lookup = Lookup::NotFound;
    std::vector<std::string> components; // the path inside the folder
    sdk::FileDescriptor file;            // open for reading when Found
    std::uint64_t size = 0;
};

// The regular file a request path (percent-decoded) names inside root; a folder's path names its
// index.html. Every component is opened relative to the one before without following symbolic links,
// so that nothing outside root can be reached, whatever changes in the folder meanwhile.
SiteFile OpenSiteFile(const std::filesystem::path& root, const std::string& path);

// The media type sent for a file name, and whether the name is a page's (which gets the reload script).
const char* ContentTypeOf(const std::string& name);
bool IsPage(const std::string& name);

// Where the last </body> (in any case) of the open file of size begins; size when there is none. Reads
// from the end backwards, a block at a time.
std::uint64_t FindBodyEnd(int fd, std::uint64_t size);

} // namespace corvane::host
