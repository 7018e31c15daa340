#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::iconfont {

// One entry of a folder listing.
struct FolderEntry
{
    std::u16string name;
    bool isDirectory = false;
    // A symbolic link: what it is can change without the folder changing.
    bool isLink = false;
};

// The entries of folder whose names end in extension (".ttf"), compared ignoring ASCII case, sorted
// by name so that every caller sees the same first match. Empty when the folder cannot be listed;
// an empty folder text is the current directory.
std::vector<FolderEntry> FindFolderEntries(std::u16string_view folder, std::u16string_view extension);

} // namespace corvane::iconfont
