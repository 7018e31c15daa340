#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

// What the caches of files read from the icon font library compare on every call.
namespace corvane::iconfont {

// What a file was when it was looked at: which file (device and inode), its size, and the times of its
// last modification and of its last change of any kind (which no program can set back).
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::int64_t changed = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file that path names (links followed); false for anything else.
bool ReadFileStamp(const std::filesystem::path& path, FileStamp& stamp);
// The stamp of the folder that path names (links followed); false for anything else. A folder's times
// change whenever an entry is added to it, removed from it or renamed in it.
bool ReadFolderStamp(const std::filesystem::path& path, FileStamp& stamp);

// The time now, as the file system writes its stamps (nanoseconds since the epoch).
std::int64_t StampClock();

// Whether a stamp taken at lookedAt (StampClock) shows every later change: a file or folder changed less
// than settled before it was looked at could change again within the file system's timestamp resolution
// and keep its stamp.
bool IsSettled(const FileStamp& stamp, std::int64_t lookedAt, std::chrono::nanoseconds settled);

} // namespace corvane::iconfont
