/*
 * Turns lists of paths into inotify watches on folders and reads back which paths changed. Watch
 * gathers the folders wanted, each with the entry names that count or with all of them, adds their
 * watches and drops those no longer needed. TakeChanges filters the events through folders_, the
 * table Watch leaves behind. A watch does not reach into sub-folders made later, so Watch must be
 * called again to take them in.
 */
#include "host/serve/inotifywatch.h"

#include "host/common/hosterror.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

// A write in place, a save by rename, a removal, a new entry, a change of permissions, and the folder
// itself moving or going away.
constexpr std::uint32_t kMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path Absolute(const fs::path& path)
{
    std::error_code error;
    fs::path result = fs::absolute(path, error).lexically_normal();
    // "/site/" has an empty file name and "/site" as its parent, so both spellings become one key
    // in wanted; the root is its own parent and stays.
    if (!result.empty() && result.filename().empty()) {
        result = result.parent_path();
    }
    return result;
}

} // namespace

// Without IN_NONBLOCK the last read in TakeChanges would wait for the next event instead of ending
// its loop.
InotifyWatch::InotifyWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (!fd_.Valid()) {
        throw HostError(std::string("cannot watch files for changes: ") + std::strerror(errno));
    }
}

std::vector<std::string> InotifyWatch::Watch(const std::vector<fs::path>& files,
                                             const std::vector<fs::path>& folders,
                                             const std::vector<fs::path>& trees)
{
    std::map<fs::path, Folder> wanted;
    // For /a/b/c.css with just /a there, the loop ends with folder /a and name b. Once b appears,
    // another Watch is needed to see the file itself.
    const auto watchFile = [&](const fs::path& file) {
        fs::path folder = file.parent_path();
        std::string name = file.filename().string();
        // The nearest folder that exists sees the missing part appear.
        while (!IsFolder(folder) && folder.has_relative_path()) {
            name = folder.filename().string();
            folder = folder.parent_path();
        }
        Folder& entry = wanted[folder];
        entry.path = folder;
        entry.names.insert(name);
    };
    for (const fs::path& file : files) {
        // A device such as /dev/null changes with every write any process makes to it: only regular
        // files, and those not there yet, are watched.
        std::error_code error;
        const fs::file_status status = fs::status(file, error);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            continue;
        }
        watchFile(Absolute(file));
    }
    for (const fs::path& given : folders) {
        const fs::path folder = Absolute(given);
        if (!IsFolder(folder)) {
            watchFile(folder);
            continue;
        }
        wanted[folder].path = folder;
        wanted[folder].everything = true;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            // This test follows links, so a linked sub-folder is watched too, unlike in the trees
            // below.
            if (entry.is_directory(error)) {
                wanted[entry.path()].path = entry.path();
                wanted[entry.path()].everything = true;
            }
        }
    }
    for (const fs::path& given : trees) {
        const fs::path tree = Absolute(given);
        if (!IsFolder(tree)) {
            watchFile(tree);
            continue;
        }
        wanted[tree].path = tree;
        wanted[tree].everything = true;
        std::error_code error;
        for (fs::recursive_directory_iterator entry(tree, error), end; !error && entry != end;
             entry.increment(error)) {
            // A link to a folder is not followed: it may lead back up.
            if (entry->is_directory(error) && !entry->is_symlink(error)) {
                wanted[entry->path()].path = entry->path();
                wanted[entry->path()].everything = true;
            }
        }
    }

    std::vector<std::string> problems;
    std::map<int, Folder> watched;
    for (const auto& [path, folder] : wanted) {
        // For a folder already watched this gives back the same descriptor, so its watch runs on
        // without a gap and the removal below spares it.
        const int wd = ::inotify_add_watch(fd_.Get(), path.c_str(), kMask);
        if (wd < 0) {
            problems.push_back("cannot watch " + path.string() + " for changes: " + std::strerror(errno));
            continue;
        }
        // Two paths to one folder (a symbolic link) share a watch.
        Folder& merged = watched[wd];
        merged.path = folder.path;
        merged.names.insert(folder.names.begin(), folder.names.end());
        merged.everything = merged.everything || folder.everything;
    }
    // Events still queued for a watch dropped here find no entry in folders_ afterwards, and
    // TakeChanges passes over them.
    for (const auto& [wd, folder] : folders_) {
        if (watched.count(wd) == 0) {
            ::inotify_rm_watch(fd_.Get(), wd);
        }
    }
    folders_ = std::move(watched);
    return problems;
}

bool InotifyWatch::TakeChanges(std::set<fs::path>* changed)
{
    bool any = false;
    // Aligned because events are read in place through a cast, and far larger than one event with
    // the longest name, which a read needs room for.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(fd_.Get(), buffer, sizeof buffer);
        if (length <= 0) {
            break;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // len counts the name with its padding, so this reaches the next event; it comes
            // before the tests, as their continue would otherwise meet the same event for ever.
            at += ssize_t(sizeof(inotify_event) + event->len);
            // This event belongs to no watch, so it must be caught before the lookup. The result
            // is then true though no path is added to changed.
            if (event->mask & IN_Q_OVERFLOW) {
                any = true;
                continue;
            }
            // A folder this watch gave up itself no longer counts.
            const auto folder = folders_.find(event->wd);
            if (folder == folders_.end()) {
                continue;
            }
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                any = true;
                if (changed != nullptr) {
                    changed->insert(folder->second.path);
                }
                continue;
            }
            // The name is padded with NULs, so it is read up to the first one, not by len. An
            // event on the folder itself has no name.
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            if (folder->second.everything || folder->second.names.count(name) != 0) {
                any = true;
                if (changed != nullptr) {
                    changed->insert(name.empty() ? folder->second.path : folder->second.path / name);
                }
            }
        }
    }
    return any;
}

} // namespace corvane::host
