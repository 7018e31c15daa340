#include "extension/paths.h"
#include "extension/vantrelextension.h"
#include "sdk/filedescriptor.h"
#include "sdk/filelink.h"
#include "sdk/itemtree.h"
#include "sdk/publishfolder.h"
#include "sdk/textcodec.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Publishing writes only below the publish folder the host names. The sub-folders and the copied file
// are reached step by step from that folder without following symbolic links, so neither a climbing
// name nor a link planted in the site sends a write elsewhere, and a file is replaced by renaming a
// complete copy over it, so that it holds its old or its whole new content.
namespace corvane::extension {

namespace {

constexpr std::u16string_view kFileScheme = u"file://";

using sdk::FileDescriptor;

// A name that stays inside the folder it is joined to.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

// Opens the publish folder, creating it when needed. The host chose it, so links along it are followed.
FileDescriptor OpenPublishFolder(const String& folder)
{
    const std::string path = sdk::ToUtf8(folder);
    if (path.empty()) {
        return FileDescriptor();
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Opens (creating when needed) the sub-folder below the publish folder, refusing symbolic links.
FileDescriptor OpenSubFolder(const String& folder, std::u16string_view subFolder)
{
    const std::optional<std::vector<std::string>> components = sdk::SubFolderComponents(subFolder);
    if (!components) {
        return FileDescriptor();
    }
    FileDescriptor current = OpenPublishFolder(folder);
    for (const std::string& component : *components) {
        if (!current.Valid()) {
            break;
        }
        if (::mkdirat(current.Get(), component.c_str(), 0777) != 0 && errno != EEXIST) {
            return FileDescriptor();
        }
        current = FileDescriptor(
            ::openat(current.Get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyContent(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

// A fresh file in the folder for the copy to grow in; its name is left in name.
FileDescriptor CreateTemporaryFile(int folder, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".corvane-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return FileDescriptor(fd);
        }
    }
    return FileDescriptor();
}

// Copies the regular file at source into folder under name, replacing what is there.
void ReplaceWithCopy(const std::string& source, int folder, const std::string& name)
{
    // Non-blocking, so that a named pipe does not hang publishing; only regular files are copied.
    FileDescriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status
    {
    };
    if (!input.Valid() || ::fstat(input.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    std::string temporary;
    FileDescriptor output = CreateTemporaryFile(folder, temporary);
    if (!output.Valid()) {
        return;
    }
    const bool complete = CopyContent(input.Get(), output.Get()) && ::fsync(output.Get()) == 0;
    if (!output.Close() || !complete || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
    }
}

} // namespace

std::int32_t CVantrelExtension::CopyFiles(const String& folder, const String&)
{
    for (const CMenuItem& item : items) {
        CopyLinkedFiles(folder, item);
    }
    return 1;
}

void CVantrelExtension::CopyLinkedFiles(const String& folder, const CMenuItem& item)
{
    const auto copy = [&](const CMenuItem& current) {
        const std::size_t scheme = current.url.find(kFileScheme);
        if (scheme == String::npos) {
            return;
        }
        const sdk::LinkedFilePath file = sdk::ResolveFileLink(
            sdk::ToUtf8(std::u16string_view(current.url).substr(scheme + kFileScheme.size())));
        const String subFolder = PrepareImagesFolder(folder, sdk::FromUtf8(file.written));
        if (IsPlainName(file.name)) {
            const FileDescriptor destination = OpenSubFolder(folder, subFolder);
            if (destination.Valid()) {
                ReplaceWithCopy(file.path, destination.Get(), file.name);
            }
        }
    };
    // The item, then its sub-tree: the walk keeps its own stack, as the frame of one copy is large (more so
    // under the sanitizers) and a tree as deep as a project may hold must not exhaust the call stack.
    copy(item);
    sdk::WalkItems(item.children, [&](const CMenuItem& below, const sdk::ItemPlace&) { copy(below); });
}

String CVantrelExtension::PrepareImagesFolder(const String& folder, const String& path)
{
    String subFolder = GetPublishSubFolder(path);
    // Makes sure the publish folder exists even when the file type has no sub-folder.
    OpenSubFolder(folder, subFolder);
    if (!subFolder.empty()) {
        subFolder += u'\\';
    }
    return subFolder;
}

} // namespace corvane::extension
