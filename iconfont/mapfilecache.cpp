/*
 * Keeps the entries of a folder's map file and goes back to the disk only when a stamp differs or
 * was too fresh to rely on. Entries makes that check twice, first for the folder and then for the
 * file found in it. FindCaseless searches the entries read last, so Entries has to be called
 * first.
 */
#include "iconfont/mapfilecache.h"

#include "sdk/textcodec.h"
#include "text/caseless.h"

namespace corvane::iconfont {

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
        const std::int64_t listedAt = StampClock();
        bool stable = false;
        const std::u16string mapFile = find(folder, stable);
        if (mapFile != mapFile_ || mapFile.empty()) {
            mapFile_ = mapFile;
            mapPath_ = sdk::ToPath(mapFile);
            trusted_ = false;
        }
        folderStamp_ = folderStamp;
        folderTrusted_ = folderStamped && stable && IsSettled(folderStamp, listedAt, settled_);
    }
    if (mapFile_.empty())
        return kNone;

    FileStamp stamp;
    const bool stamped = ReadFileStamp(mapPath_, stamp);
    if (stamped && trusted_ && stamp == stamp_)
        return entries_;
    const std::int64_t readAt = StampClock();
    // The reader appends, so the old entries must go first; a failed read then leaves the list
    // empty.
    entries_.clear();
    caseless_.clear();
    // The index holds positions in the old list, so the next FindCaseless has to rebuild it.
    indexed_ = false;
    read(mapPath_, entries_);
    stamp_ = stamp;
    trusted_ = stamped && IsSettled(stamp, readAt, settled_);
    return entries_;
}

std::size_t MapFileCache::FindCaseless(std::u16string_view name)
{
    if (!indexed_) {
        caseless_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::u16string_view entry = entries_[i];
            // An entry without "|" is taken whole, as find gives npos. emplace keeps an existing
            // key, so the first of several equal names wins.
            caseless_.emplace(text::FoldCase(entry.substr(0, entry.find(u'|'))), i);
        }
        indexed_ = true;
    }
    const auto found = caseless_.find(text::FoldCase(name));
    return found == caseless_.end() ? npos : found->second;
}

} // namespace corvane::iconfont
