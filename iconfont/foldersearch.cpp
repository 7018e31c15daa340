#include "iconfont/foldersearch.h"

#include "sdk/textcodec.h"
#include "text/caseless.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace corvane::iconfont {

namespace {

// Closes the listing on every way out.
class Directory
{
public:
    explicit Directory(const char* path) : dir_(opendir(path)) {}
    ~Directory()
    {
        if (dir_ != nullptr)
            closedir(dir_);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

// Follows a symbolic link as std::filesystem::is_directory does; the listing's own type answers the rest.
bool IsDirectory(DIR* dir, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info;
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// readdir rather than std::filesystem::directory_iterator: every inline icon drawn lists its font's
// folder, and the iterator costs two more system calls and several allocations per listing.
std::vector<FolderEntry> FindFolderEntries(std::u16string_view folder, std::u16string_view extension)
{
    std::vector<FolderEntry> entries;
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : sdk::ToPath(folder);
    const Directory directory(path.c_str());
    if (directory.get() == nullptr)
        return entries;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        std::u16string name = sdk::FromUtf8(raw);
        if (name.size() < extension.size() ||
            !text::CaselessEqual(std::u16string_view(name).substr(name.size() - extension.size()),
                                 extension)) {
            continue;
        }
        entries.push_back({std::move(name), IsDirectory(directory.get(), *entry),
                           entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace corvane::iconfont
