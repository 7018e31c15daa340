#include "iconfont/mapfilecache.h"

#include "text/caseless.h"
#include "sdk/textcodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace corvane::iconfont {

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

namespace {

bool ReadStamp(const std::filesystem::path& path, bool folder, FileStamp& stamp)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)))
        return false;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = Nanoseconds(info.st_mtim);
    stamp.changed = Nanoseconds(info.st_ctim);
    return true;
}

} // namespace

bool ReadFileStamp(const std::filesystem::path& path, FileStamp& stamp)
{
    return ReadStamp(path, false, stamp);
}

bool ReadFolderStamp(const std::filesystem::path& path, FileStamp& stamp)
{
    return ReadStamp(path, true, stamp);
}

bool MapFileCache::Settled(const FileStamp& stamp, std::int64_t lookedAt) const
{
    return lookedAt - std::max(stamp.modified, stamp.changed) >= settled_.count();
}

const sdk::StringList& MapFileCache::Entries(const std::u16string& folder, Finder find, Reader read)
{
    static const sdk::StringList kNone;
    // Stamped before looking: a change while the folder is listed or the file read shows as a different
    // stamp on the next call.
    if (folder != folder_) {
        folder_ = folder;
        folderPath_ = folder.empty() ? std::filesystem::path(".") : sdk::ToPath(folder);
        folderTrusted_ = false;
    }
    FileStamp folderStamp;
    const bool folderStamped = ReadFolderStamp(folderPath_, folderStamp);
    if (!folderStamped || !folderTrusted_ || folderStamp != folderStamp_) {
        const std::int64_t listedAt = Now();
        bool stable = false;
        const std::u16string mapFile = find(folder, stable);
        if (mapFile != mapFile_ || mapFile.empty()) {
            mapFile_ = mapFile;
            mapPath_ = sdk::ToPath(mapFile);
            trusted_ = false;
        }
        folderStamp_ = folderStamp;
        folderTrusted_ = folderStamped && stable && Settled(folderStamp, listedAt);
    }
    if (mapFile_.empty())
        return kNone;

    FileStamp stamp;
    const bool stamped = ReadFileStamp(mapPath_, stamp);
    if (stamped && trusted_ && stamp == stamp_)
        return entries_;
    const std::int64_t readAt = Now();
    entries_.clear();
    caseless_.clear();
    indexed_ = false;
    read(mapPath_, entries_);
    stamp_ = stamp;
    trusted_ = stamped && Settled(stamp, readAt);
    return entries_;
}

std::size_t MapFileCache::FindCaseless(std::u16string_view name)
{
    if (!indexed_) {
        caseless_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::u16string_view entry = entries_[i];
            caseless_.emplace(text::FoldCase(entry.substr(0, entry.find(u'|'))), i);
        }
        indexed_ = true;
    }
    const auto found = caseless_.find(text::FoldCase(name));
    return found == caseless_.end() ? npos : found->second;
}

} // namespace corvane::iconfont
