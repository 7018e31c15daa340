#include "host/publish/stagedsite.h"

#include "host/common/hosterror.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

// Held by the publish writing into the site; removed by it at the end.
constexpr const char* kLockName = ".corvane-publish.lock";
// The staging folders are this and six characters.
constexpr std::string_view kStagingPrefix = ".corvane-publish-";
constexpr std::size_t kStagingSuffix = 6;
// How long a publish waits for another one into the same site to end. A publish of 10,000 items takes
// about a quarter of a second.
constexpr auto kLockWait = std::chrono::seconds(3);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

std::string RandomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kStagingSuffix; ++i) {
        suffix += letters[pick(generator)];
    }
    return suffix;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsStagingName(std::string_view name)
{
    return name.size() == kStagingPrefix.size() + kStagingSuffix &&
           name.substr(0, kStagingPrefix.size()) == kStagingPrefix;
}

// Refuses a path that is not a plain way down from the site, before it is reached one name at a time.
void CheckBelowSite(const fs::path& site, const fs::path& relative)
{
    bool plain = !relative.empty() && relative.is_relative();
    for (const fs::path& component : relative) {
        plain = plain && component != "." && component != ".." && !component.empty();
    }
    if (!plain) {
        throw HostError((site / relative).string() + ": cannot publish: would be published outside the site");
    }
}

// A name for a file beside another in the same folder, for the moment of a move.
std::string TemporaryName()
{
    return ".corvane-" + RandomSuffix() + ".tmp";
}

} // namespace

StagedSite::StagedSite(const fs::path& site) : site_(site)
{
    std::error_code error;
    for (fs::path up = site_; !up.empty() && !fs::exists(fs::symlink_status(up, error));
         up = up.parent_path()) {
        made_ = up;
        if (up == up.parent_path()) {
            break;
        }
    }
    fs::create_directories(site_, error);
    if (error || !fs::is_directory(site_, error)) {
        Release();
        throw HostError(site_.string() + ": cannot create the folder" +
                        (error ? ": " + error.message() : ""));
    }
    try {
        siteFolder_ = Folder::Open(site_);
        TakeLock();
        RemoveStaleStaging();
        MakeStaging();
    } catch (const HostError&) {
        Release();
        throw;
    }
}

StagedSite::~StagedSite()
{
    Release();
}

void StagedSite::TakeLock()
{
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        const int fd =
            ::openat(siteFolder_.Descriptor(), kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            throw HostError((site_ / kLockName).string() + ": cannot write: " + std::strerror(errno));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The publish before may have removed the file after this one opened it.
            struct stat held
            {
            };
            struct stat named
            {
            };
            if (::fstat(fd, &held) == 0 &&
                ::fstatat(siteFolder_.Descriptor(), kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFile(held, named)) {
                lock_ = fd;
                locked_ = true;
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            // A file system without locks: publish all the same, but leave any other staging folder be.
            lock_ = fd;
            return;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            throw HostError(site_.string() +
                            ": another publish into this folder is running; try again once it has ended");
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

void StagedSite::RemoveStaleStaging() const
{
    // Every publish into the site holds the lock while its staging folder exists, so with the lock held
    // any staging folder is one that a publish cut short left behind.
    if (!locked_) {
        return;
    }
    std::vector<std::string> stale;
    const int copy = ::dup(siteFolder_.Descriptor());
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (listing == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status
        {
        };
        if (IsStagingName(entry->d_name) &&
            ::fstatat(siteFolder_.Descriptor(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(status.st_mode)) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    for (const std::string& name : stale) {
        siteFolder_.RemoveTree(name);
    }
}

void StagedSite::MakeStaging()
{
    for (int attempt = 0; attempt < 100 && stagingName_.empty(); ++attempt) {
        const std::string name = std::string(kStagingPrefix) + RandomSuffix();
        if (::mkdirat(siteFolder_.Descriptor(), name.c_str(), 0700) == 0) {
            stagingName_ = name;
        } else if (errno != EEXIST) {
            throw HostError(site_.string() + ": cannot write into the folder: " + std::strerror(errno));
        }
    }
    if (stagingName_.empty()) {
        throw HostError(site_.string() + ": cannot write into the folder: no free name for a staging folder");
    }
    staging_ = siteFolder_.Sub(stagingName_, false);
    // What is staged is named where it is going.
    staging_.SetShown(site_);
    // The module is handed a path: one through the open folder holds when the site's path is replaced.
    stagingPath_ = fs::path("/proc/self/fd") / std::to_string(staging_.Descriptor());
    struct stat through
    {
    };
    struct stat opened
    {
    };
    if (::stat(stagingPath_.c_str(), &through) != 0 || ::fstat(staging_.Descriptor(), &opened) != 0 ||
        !SameFile(through, opened)) {
        stagingPath_ = site_ / stagingName_;
    }
}

const Folder& StagedSite::SiteFolder(const fs::path& relative)
{
    if (relative.empty()) {
        return siteFolder_;
    }
    if (const auto found = siteFolders_.find(relative); found != siteFolders_.end()) {
        return found->second;
    }
    const Folder& parent = SiteFolder(relative.parent_path());
    const std::string name = relative.filename().string();
    bool made = false;
    Folder folder = parent.Sub(name, true, &made);
    if (made) {
        madeFolders_.emplace_back(&parent, name);
    }
    return siteFolders_.emplace(relative, std::move(folder)).first->second;
}

const Folder& StagedSite::StagedFolder(const fs::path& relative, bool create)
{
    if (relative.empty()) {
        return staging_;
    }
    if (const auto found = stagedFolders_.find(relative); found != stagedFolders_.end()) {
        return found->second;
    }
    const Folder& parent = StagedFolder(relative.parent_path(), create);
    Folder folder = parent.Sub(relative.filename().string(), create);
    return stagedFolders_.emplace(relative, std::move(folder)).first->second;
}

void StagedSite::Write(const fs::path& relative, std::string_view content)
{
    CheckBelowSite(site_, relative);
    StagedFolder(relative.parent_path(), true).WriteNewFile(relative.filename().string(), content);
}

void StagedSite::Copy(const fs::path& relative, const fs::path& source)
{
    CheckBelowSite(site_, relative);
    StagedFolder(relative.parent_path(), true).CopyNewFile(relative.filename().string(), source);
}

StagedSite::Entry StagedSite::InSite(const fs::path& relative) const
{
    CheckBelowSite(site_, relative);
    Entry entry;
    sdk::FileDescriptor way;
    int folder = siteFolder_.Descriptor();
    for (const fs::path& component : relative.parent_path()) {
        way.Reset(::openat(folder, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!way.Valid()) {
            return entry;
        }
        folder = way.Get();
    }
    const std::string name = relative.filename().string();
    struct stat status
    {
    };
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return entry;
    }
    if (S_ISDIR(status.st_mode)) {
        entry.kind = Entry::Kind::Folder;
    } else if (S_ISLNK(status.st_mode)) {
        entry.kind = Entry::Kind::Link;
    } else if (!S_ISREG(status.st_mode)) {
        entry.kind = Entry::Kind::Other;
    } else {
        entry.kind = Entry::Kind::File;
        // Non-blocking and without following a link, in case a pipe or a link took the file's place.
        entry.file.Reset(
            ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened
        {
        };
        if (entry.file.Valid() && (::fstat(entry.file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))) {
            entry.kind = Entry::Kind::Other;
            entry.file.Reset();
        }
    }
    return entry;
}

sdk::FileDescriptor StagedSite::OpenStaged(const fs::path& relative)
{
    CheckBelowSite(site_, relative);
    const Folder& folder = StagedFolder(relative.parent_path(), false);
    sdk::FileDescriptor file(::openat(folder.Descriptor(), relative.filename().c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) {
        throw HostError((site_ / relative).string() +
                        ": cannot read the staged copy: " + std::strerror(errno));
    }
    return file;
}

void StagedSite::Commit(const std::vector<fs::path>& files)
{
    // Staged into the folder the site's path named at the start; a folder put in its place since gets
    // nothing.
    struct stat named
    {
    };
    struct stat opened
    {
    };
    if (::stat(site_.c_str(), &named) != 0 || ::fstat(siteFolder_.Descriptor(), &opened) != 0 ||
        !SameFile(named, opened)) {
        throw HostError(site_.string() +
                        ": cannot publish: the folder was moved or replaced while publishing");
    }
    std::set<fs::path> done;
    for (const fs::path& file : files) {
        if (done.insert(file).second) {
            Place(file);
        }
    }
    committed_ = true;
}

void StagedSite::Place(const fs::path& relative)
{
    CheckBelowSite(site_, relative);
    const fs::path shown = site_ / relative;
    const auto refuse = [&](const std::string& problem) {
        return HostError(shown.string() + ": cannot publish: " + problem);
    };
    const Folder* target = nullptr;
    const Folder* staged = nullptr;
    try {
        target = &SiteFolder(relative.parent_path());
        staged = &StagedFolder(relative.parent_path(), false);
    } catch (const HostError& error) {
        throw refuse(error.what());
    }
    const std::string name = relative.filename().string();
    const Folder* from = staged;
    std::string fromName = name;
    bool fromBeside = false; // a copy beside the target, made when the two lie on different file systems
    const auto dropBeside = [&] {
        if (fromBeside) {
            ::unlinkat(from->Descriptor(), fromName.c_str(), 0);
        }
    };
    for (int attempt = 0; attempt < 4; ++attempt) {
        struct stat status
        {
        };
        bool exists = true;
        if (::fstatat(target->Descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                const int error = errno;
                dropBeside();
                throw refuse(std::strerror(error));
            }
            exists = false;
        } else if (S_ISDIR(status.st_mode)) {
            dropBeside();
            throw refuse(shown.string() + " is a folder, not a file");
        }
        // Swapped with the file there, which waits in the staging folder until the publish is over.
        if (::renameat2(from->Descriptor(), fromName.c_str(), target->Descriptor(), name.c_str(),
                        exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0) {
            placed_.push_back({target, name, exists ? from : nullptr, fromName, exists && fromBeside});
            return;
        }
        const int error = errno;
        if (error == EEXIST || (error == ENOENT && exists)) {
            continue; // something came or went in the meantime: look again
        }
        if (error == EXDEV && !fromBeside) {
            const std::string beside = TemporaryName();
            target->CopyNewFile(beside, stagingPath_ / relative, shown);
            from = target;
            fromName = beside;
            fromBeside = true;
            continue;
        }
        if (error == EINVAL) {
            // A file system that cannot swap: the file there steps aside under a temporary name.
            std::string aside;
            if (exists) {
                aside = TemporaryName();
                if (::renameat(target->Descriptor(), name.c_str(), target->Descriptor(), aside.c_str()) !=
                    0) {
                    const int asideError = errno;
                    dropBeside();
                    throw refuse(std::strerror(asideError));
                }
            }
            if (::renameat(from->Descriptor(), fromName.c_str(), target->Descriptor(), name.c_str()) != 0) {
                const int moveError = errno;
                if (exists) {
                    ::renameat(target->Descriptor(), aside.c_str(), target->Descriptor(), name.c_str());
                }
                dropBeside();
                throw refuse(std::strerror(moveError));
            }
            placed_.push_back({target, name, exists ? target : nullptr, aside, exists});
            return;
        }
        dropBeside();
        throw refuse(std::strerror(error));
    }
    dropBeside();
    throw refuse("the file kept changing while publishing");
}

void StagedSite::Release()
{
    if (committed_) {
        for (const Placed& placed : placed_) {
            if (placed.oldFolder != nullptr && placed.dropOld) {
                ::unlinkat(placed.oldFolder->Descriptor(), placed.oldName.c_str(), 0);
            }
        }
    } else {
        for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
            if (placed->oldFolder != nullptr) {
                ::renameat(placed->oldFolder->Descriptor(), placed->oldName.c_str(),
                           placed->folder->Descriptor(), placed->name.c_str());
            } else {
                ::unlinkat(placed->folder->Descriptor(), placed->name.c_str(), 0);
            }
        }
        for (auto made = madeFolders_.rbegin(); made != madeFolders_.rend(); ++made) {
            ::unlinkat(made->first->Descriptor(), made->second.c_str(), AT_REMOVEDIR);
        }
    }
    placed_.clear();
    madeFolders_.clear();
    siteFolders_.clear();
    stagedFolders_.clear();
    staging_ = Folder();
    if (!stagingName_.empty()) {
        siteFolder_.RemoveTree(stagingName_);
        stagingName_.clear();
    }
    if (lock_ >= 0) {
        // Removed while still held: a publish waiting on this file finds it gone and makes its own.
        ::unlinkat(siteFolder_.Descriptor(), kLockName, 0);
        ::close(lock_);
        lock_ = -1;
    }
    siteFolder_ = Folder();
    if (!committed_ && !made_.empty()) {
        // Only empty folders go, and rmdir follows no link.
        for (fs::path folder = site_;; folder = folder.parent_path()) {
            if (::rmdir(folder.c_str()) != 0 || folder == made_ || folder == folder.parent_path()) {
                break;
            }
        }
    }
    made_.clear();
}

} // namespace corvane::host
