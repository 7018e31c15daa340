/*
 * Takes stamps of files and folders with stat and judges whether a stamp is old enough to rely on.
 * Stamps and StampClock both count nanoseconds of real time, so IsSettled can subtract one from
 * the other.
 */
#include "iconfont/filestamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace corvane::iconfont {

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool ReadStamp(const std::filesystem::path& path, bool folder, FileStamp& stamp)
{
    struct stat info
    {
    };
    // On failure or the wrong kind of entry, stamp is left as it was.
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

std::int64_t StampClock()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

bool IsSettled(const FileStamp& stamp, std::int64_t lookedAt, std::chrono::nanoseconds settled)
{
    // The later of the two times counts: changed at 900 and looked at at 1000, a stamp is settled
    // for 100 but not for 101.
    return lookedAt - std::max(stamp.modified, stamp.changed) >= settled.count();
}

} // namespace corvane::iconfont
