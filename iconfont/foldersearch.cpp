#include "iconfont/foldersearch.h"

#include "iconfont/caselessequal.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace corvane::iconfont {

std::vector<FolderEntry> FindFolderEntries(std::u16string_view folder, std::u16string_view extension)
{
    namespace fs = std::filesystem;
    std::vector<FolderEntry> entries;
    const fs::path path = folder.empty() ? fs::path(".") : sdk::ToPath(folder);
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::u16string name = sdk::FromUtf8(it->path().filename().string());
        if (name.size() < extension.size() ||
            !CaselessEqual(std::u16string_view(name).substr(name.size() - extension.size()), extension)) {
            continue;
        }
        std::error_code statError;
        const bool isDirectory = it->is_directory(statError);
        entries.push_back({std::move(name), isDirectory});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace corvane::iconfont
