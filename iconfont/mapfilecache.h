#pragma once

#include "iconfont/filestamp.h"
#include "sdk/types.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane::iconfont {

// The map file of a font folder and its entries as found and read last, kept for as long as they are
// provably the same: every call compares the stamps of the folder and of the file again, and finds or
// reads afresh what differs. A folder or file that changed less than `settled` before it was looked at is
// looked at again on the next call too, since another change within the file system's timestamp
// resolution would leave its stamp as it was.
class MapFileCache
{
public:
    // The map file of folder, or the empty text; stable tells that the answer can only change with the
    // folder's own stamp (no symbolic links among the names it looked at).
    using Finder = std::u16string (*)(const std::u16string& folder, bool& stable);
    // Appends the entries of file to entries; leaves them as they are when the file cannot be read.
    using Reader = void (*)(const std::filesystem::path& file, sdk::StringList& entries);

    explicit MapFileCache(std::chrono::nanoseconds settled = std::chrono::seconds(2)) : settled_(settled) {}

    // The entries of the map file that find finds in folder, as read reads them now; none without a file.
    const sdk::StringList& Entries(const std::u16string& folder, Finder find, Reader read);
    // The index of the first of those entries whose name (the text before the first "|") equals name
    // ignoring case as CaselessEqual does, or npos.
    std::size_t FindCaseless(std::u16string_view name);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::chrono::nanoseconds settled_;
    std::u16string folder_;
    std::filesystem::path folderPath_;
    FileStamp folderStamp_;
    bool folderTrusted_ = false;
    // The map file found last, and the stamp it had when entries_ were read from it.
    std::u16string mapFile_;
    std::filesystem::path mapPath_;
    FileStamp stamp_;
    bool trusted_ = false;
    sdk::StringList entries_;
    // Folded names to the index of their first entry; made on the first FindCaseless.
    std::unordered_map<std::u16string, std::size_t> caseless_;
    bool indexed_ = false;
};

} // namespace corvane::iconfont
