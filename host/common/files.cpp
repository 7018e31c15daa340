/*
 * Reads, writes, copies and deletes files, turning system errors into messages that name the path.
 * WriteFileAtomically lets TargetOf find and test the real destination, fills a temporary file
 * beside it and renames that into place. Folder works differently: it holds an open descriptor and
 * reaches entries relative to it, one level at a time through Sub, without following links below
 * the folder first opened. WriteProblem and DestinationProblem test ahead and return a message,
 * empty when they find nothing; the writing functions still handle their own failures. Since errno
 * carries the cause, it is read or saved before another call can change it.
 */
#include "host/common/files.h"

#include "host/common/hosterror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

std::string SystemMessage(int error)
{
    // The text may lie in a buffer that a later strerror call overwrites, so it is copied into a
    // string at once.
    return std::strerror(error);
}

} // namespace

std::string ReadFileText(const fs::path& file)
{
    std::error_code error;
    // Opening a folder as a stream can succeed and fail only on reading, so folders are refused
    // first. An error of this test itself is ignored; the opening below then reports the cause.
    if (fs::is_directory(file, error)) {
        throw HostError(file.string() + ": is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw HostError(file.string() + ": cannot open: " + SystemMessage(errno));
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw HostError(file.string() + ": cannot read: " + SystemMessage(errno));
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& file)
{
    const std::string text = ReadFileText(file);
    // The braces pick the constructor from a range of iterators. Each char is converted to its
    // unsigned value, so -1 becomes 255.
    return {text.begin(), text.end()};
}

// The cause when a new file cannot be made in folder: the system's word for the temporary file speaks of
// a file the user never named.
std::string CreateProblem(const fs::path& folder, int error)
{
    std::error_code ignored;
    // A missing folder is blamed only when it is really absent; otherwise the system's own word is
    // used below. The error came in by value, so this look at the folder cannot disturb it.
    if (error == ENOENT && !fs::exists(folder, ignored)) {
        return "cannot write: there is no folder " + folder.string();
    }
    if (error == ENOTDIR) {
        return "cannot write: " + folder.string() + " is not a folder";
    }
    return "cannot create a file in " + folder.string() + ": " + SystemMessage(error);
}

namespace {

// Where writing to file lands: the file its symbolic links lead to (a link that leads nowhere names the
// file it would make), and that file's status when it exists.
struct WriteTarget
{
    fs::path path;
    bool exists = false;
    // Describes the file at the end of the links, and means something only while exists is true.
    struct stat status
    {
    };
};

bool InGroup(gid_t group)
{
    // Tested on its own because the system's list of groups need not contain the effective group.
    if (group == ::getegid()) {
        return true;
    }
    // A size of 0 asks only for the number of groups; the second call fetches them. A failure
    // counts as not being in the group, which makes TargetOf refuse.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? std::size_t(count) : 0);
    if (count <= 0 || ::getgroups(count, groups.data()) < 0) {
        return false;
    }
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Throws HostError naming file when writing it would fail or would not keep the file what it was: a
// folder or no regular file there, a file without write permission, an owner or group the new file
// cannot be given, a folder that takes no new file.
WriteTarget TargetOf(const fs::path& file)
{
    const auto refuse = [&](const std::string& problem) { return HostError(file.string() + ": " + problem); };
    // A path that ends in a slash, such as site/, has no file name.
    if (!file.has_filename()) {
        throw refuse("cannot write: is a folder, not a file");
    }
    WriteTarget target;
    target.path = file;
    // Follows the links one by one. A place that does not exist ends the loop as well, so a link
    // that leads nowhere yields the path it would create.
    for (int hops = 0;; ++hops) {
        struct stat status
        {
        };
        if (::lstat(target.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            break;
        }
        // Forty links are followed, at hops 0 to 39, and the next one is refused. This ends a
        // circle such as a to b to a.
        if (hops == 40) {
            throw refuse("cannot write: " + SystemMessage(ELOOP));
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(target.path, error);
        if (error) {
            throw refuse("cannot write: " + error.message());
        }
        // A relative link counts from the folder of the link itself: /a/b/menu pointing to
        // ../c/menu gives /a/b/../c/menu.
        target.path = next.is_absolute() ? next : target.path.parent_path() / next;
    }
    if (::stat(target.path.c_str(), &target.status) == 0) {
        target.exists = true;
        if (S_ISDIR(target.status.st_mode)) {
            throw refuse("cannot write: is a folder, not a file");
        }
        if (!S_ISREG(target.status.st_mode)) {
            throw refuse("cannot write: not a regular file");
        }
        // Replacing the file needs no permission on it, only on its folder: a file its user made
        // read-only is left as it is, whoever runs the program.
        if ((target.status.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0) {
            // The mask 0222 covers the write bits of owner, group and others, so a file of mode
            // 0444 is refused for root too, whom the access test alone would let through.
            throw refuse("the file is read-only, so it is left as it was");
        }
        // Root can hand the new file to any owner and group, so the two tests below are for other
        // users only.
        const bool root = ::geteuid() == 0;
        if (!root && target.status.st_uid != ::geteuid()) {
            throw refuse("the file belongs to another user, and written anew it would be this user's; it "
                         "is left as it was");
        }
        if (!root && !InGroup(target.status.st_gid)) {
            throw refuse("the file's group is not one of this user's, and written anew it would lose it; it "
                         "is left as it was");
        }
    } else if (errno != ENOENT && errno != ENOTDIR) {
        // A file that is merely absent does not come here: it goes on to the folder tests, whose
        // messages name the folder that is at fault.
        throw refuse("cannot write: " + SystemMessage(errno));
    }
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    struct stat folderStatus
    {
    };
    if (::stat(folder.c_str(), &folderStatus) != 0) {
        throw refuse(CreateProblem(folder, errno));
    }
    if (!S_ISDIR(folderStatus.st_mode)) {
        throw refuse(CreateProblem(folder, ENOTDIR));
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw refuse(CreateProblem(folder, errno));
    }
    return target;
}

} // namespace

// Runs the tests of TargetOf for their message alone and changes nothing. An empty result means
// that no obstacle was found.
std::string WriteProblem(const fs::path& file)
{
    try {
        TargetOf(file);
    } catch (const HostError& error) {
        return error.what();
    }
    return {};
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes)
{
    const WriteTarget target = TargetOf(file);
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    // For /a/menu.json this is /a/.menu.json.XXXXXX, whose last six letters mkstemp replaces in
    // the string itself. The temporary file shares the target's folder because a rename cannot
    // cross file systems.
    std::string pattern = (folder / ("." + target.path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw HostError(file.string() + ": " + CreateProblem(folder, errno));
    }
    const fs::path temporary = pattern;
    std::size_t written = 0;
    int error = 0;
    // A write may take fewer bytes than it was offered, so the loop goes on from the count
    // reached. Empty input skips it and still puts an empty file in place.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Kept aside because later calls change errno. The steps below run only while error is
            // 0, so the first cause is the one reported.
            error = errno;
            break;
        }
        written += std::size_t(n);
    }
    // mkstemp creates the file for its owner only. A file written anew keeps the owner, group and mode
    // of the one it replaces (the owner first: a change of owner clears the set-user-ID bit); a new one
    // gets the mode an ordinary new file gets.
    if (target.exists) {
        const struct stat& old = target.status;
        struct stat made
        {
        };
        if (error == 0 && ::fstat(fd, &made) != 0) {
            error = errno;
        }
        if (error == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            error = errno;
        }
        // The mask drops the file type and keeps the permission, set-ID and sticky bits: 0100644
        // becomes 0644.
        if (error == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
            error = errno;
        }
    } else {
        // The umask can be read this way only by setting it, so it is 0 for the whole process
        // until the next line puts it back. A mask of 022 then gives the new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0) {
            error = errno;
        }
    }
    // Closing can bring up a write error that was held back, so it is checked before the rename
    // makes the file visible.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // Renames onto the resolved path and not onto file, so a symbolic link stays a link and the
    // file it leads to is replaced.
    if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw HostError(file.string() + ": cannot write: " + SystemMessage(error));
    }
}

void WriteFileAtomically(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Looks along the way to folder/relative without creating anything. For site and img/a.png it
// visits site, where links are followed, then img, where a link is a problem, and last looks at
// a.png.
std::string DestinationProblem(const fs::path& folder, const fs::path& relative)
{
    struct Step
    {
        fs::path component;
        bool follow;
    };
    std::vector<Step> steps;
    for (const fs::path& component : folder) {
        steps.push_back({component, true});
    }
    for (const fs::path& component : relative.parent_path()) {
        steps.push_back({component, false});
    }
    fs::path place;
    for (const Step& step : steps) {
        const fs::path parent = place.empty() ? fs::path(".") : place;
        place /= step.component;
        struct stat status
        {
        };
        if ((step.follow ? ::stat(place.c_str(), &status) : ::lstat(place.c_str(), &status)) != 0) {
            if (errno != ENOENT) {
                return place.string() + ": " + SystemMessage(errno);
            }
            // Publishing makes the rest of the way; the last folder there must take it.
            if (::access(parent.c_str(), W_OK | X_OK) != 0) {
                return "cannot create the folder " + place.string() + ": " + SystemMessage(errno);
            }
            // Nothing below a missing folder can be in the way, so the walk ends at the first one
            // whose parent accepts new entries.
            return {};
        }
        if (S_ISLNK(status.st_mode)) {
            return place.string() + " is a symbolic link, which publishing does not follow";
        }
        if (!S_ISDIR(status.st_mode)) {
            return place.string() + " is not a folder";
        }
    }
    if (::access(place.c_str(), W_OK | X_OK) != 0) {
        return "cannot write into " + place.string() + ": " + SystemMessage(errno);
    }
    struct stat status
    {
    };
    // Only a folder in the file's own place is reported; lstat looks at the entry itself, so a
    // link to a folder does not count as one.
    if (::lstat((folder / relative).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return (folder / relative).string() + " is a folder, not a file";
    }
    return {};
}

Folder Folder::Open(const fs::path& path)
{
    // Links on the way to this folder are followed, unlike in Sub. O_DIRECTORY makes the call fail
    // for anything but a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw HostError(path.string() + ": cannot open the folder: " + SystemMessage(errno));
    }
    return Folder(fd, path);
}

Folder Folder::Sub(const std::string& name, bool create, bool* made) const
{
    const fs::path shown = shown_ / name;
    if (made != nullptr) {
        *made = false;
    }
    // The first round may find nothing and create the folder, the second opens it. If another
    // process creates it in between, mkdirat reports EEXIST and the second round opens that
    // folder, with made still false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(fd_.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            return Folder(fd, shown);
        }
        // Saved before fstatat can change it. That call only serves to give a clearer message when
        // the entry is a link or not a folder.
        const int error = errno;
        struct stat status
        {
        };
        if (::fstatat(fd_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(status.st_mode)) {
                throw HostError(shown.string() + " is a symbolic link, which publishing does not follow");
            }
            if (!S_ISDIR(status.st_mode)) {
                throw HostError(shown.string() + " is not a folder");
            }
        }
        if (error != ENOENT) {
            throw HostError(shown.string() + ": cannot open the folder: " + SystemMessage(error));
        }
        if (!create) {
            break;
        }
        if (::mkdirat(fd_.Get(), name.c_str(), 0777) == 0) {
            if (made != nullptr) {
                *made = true;
            }
        } else if (errno != EEXIST) {
            throw HostError("cannot create the folder " + shown.string() + ": " + SystemMessage(errno));
        }
    }
    throw HostError(shown.string() + ": there is no such folder");
}

namespace {

// On false, errno still holds the cause of the failed write, and callers must read it before any
// other call.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// A new file in folder for writing; throws HostError naming shown.
int CreateNewFile(int folder, const std::string& name, const fs::path& shown)
{
    // The mode an ordinary new file gets: the umask applies.
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // O_EXCL makes the call fail when the name is taken, even by a link that leads nowhere, so an
    // existing file is neither opened nor cut short.
    if (fd < 0) {
        throw HostError(shown.string() + ": cannot write: " + SystemMessage(errno));
    }
    return fd;
}

// Closes fd; when error (or closing) failed, removes the file and throws HostError naming shown.
void FinishNewFile(int folder, const std::string& name, int fd, int error, const fs::path& shown)
{
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(folder, name.c_str(), 0);
        throw HostError(shown.string() + ": cannot write: " + SystemMessage(error));
    }
}

} // namespace

void Folder::WriteNewFile(const std::string& name, std::string_view bytes, fs::path shown) const
{
    if (shown.empty()) {
        shown = shown_ / name;
    }
    const int fd = CreateNewFile(fd_.Get(), name, shown);
    // The condition is evaluated before errno is read, so errno is taken only after a failed
    // write. FinishNewFile then closes the file and removes it if it is incomplete.
    FinishNewFile(fd_.Get(), name, fd, WriteAll(fd, bytes.data(), bytes.size()) ? 0 : errno, shown);
}

void Folder::CopyNewFile(const std::string& name, const fs::path& source, fs::path shown) const
{
    // Non-blocking, so that a named pipe does not hang the copy; only a regular file is copied.
    const sdk::FileDescriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status
    {
    };
    if (!input.Valid()) {
        throw HostError(source.string() + ": cannot open: " + SystemMessage(errno));
    }
    // Asks about the open descriptor and not the path, so the file tested is the very one that is
    // read. The new file is created only after this, so a refused source leaves nothing behind.
    if (::fstat(input.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw HostError(source.string() + ": cannot open: not a regular file");
    }
    if (shown.empty()) {
        shown = shown_ / name;
    }
    const int output = CreateNewFile(fd_.Get(), name, shown);
    std::vector<char> buffer(1 << 16);
    int writeError = 0;
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved before close and unlinkat can change errno. A read error names the source,
            // whereas a write error goes through FinishNewFile and names the destination.
            const int readError = errno;
            ::close(output);
            ::unlinkat(fd_.Get(), name.c_str(), 0);
            throw HostError(source.string() + ": cannot read: " + SystemMessage(readError));
        }
        if (got == 0) {
            break;
        }
        if (!WriteAll(output, buffer.data(), std::size_t(got))) {
            writeError = errno;
            break;
        }
    }
    FinishNewFile(fd_.Get(), name, output, writeError, shown);
}

// Deletes the entry and, for a folder, what it holds first, since only an empty folder can be
// removed. A name that is not there counts as success.
bool Folder::RemoveTree(const std::string& name) const
{
    struct stat status
    {
    };
    if (::fstatat(fd_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    // The status is that of the entry itself, so a symbolic link is deleted as a link and what it
    // points to is left alone.
    if (!S_ISDIR(status.st_mode)) {
        return ::unlinkat(fd_.Get(), name.c_str(), 0) == 0;
    }
    const int fd = ::openat(fd_.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const Folder inner(fd, shown_ / name);
    std::vector<std::string> names;
    // closedir also closes the descriptor its listing was made from, so the listing gets a
    // duplicate and inner keeps its own. The names are gathered before anything is deleted, so the
    // folder does not change while it is being read.
    const int copy = ::dup(fd);
    if (DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view entryName = entry->d_name;
            if (entryName != "." && entryName != "..") {
                names.emplace_back(entryName);
            }
        }
        ::closedir(listing);
    } else if (copy >= 0) {
        ::close(copy);
    }
    bool removed = true;
    for (const std::string& entry : names) {
        // The call stands on the left so that it runs even after an earlier entry failed: as much
        // as possible is deleted, and one failure still makes the result false.
        removed = inner.RemoveTree(entry) && removed;
    }
    return ::unlinkat(fd_.Get(), name.c_str(), AT_REMOVEDIR) == 0 && removed;
}

} // namespace corvane::host
