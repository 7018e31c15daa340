#pragma once

#include "sdk/filedescriptor.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane::host {

// Change notices for a set of files and folders, through inotify. A file is watched through the folder
// that holds it, so that a save that writes a new file and renames it over the old one is seen as well
// as a write in place; a file whose folder is not there yet is watched through the nearest folder that is.
class InotifyWatch
{
public:
    // Throws HostError when the system has no inotify instance to give.
    InotifyWatch();

    // Replaces what is watched: each file by its name (unless it is there and no regular file), each folder
    // with everything in it and in its direct sub-folders. Returns one line for each folder that cannot be
    // watched (the system's limit of watches, for one), naming it. Each of trees is watched with
    // everything in it at any depth.
    std::vector<std::string> Watch(const std::vector<std::filesystem::path>& files,
                                   const std::vector<std::filesystem::path>& folders,
                                   const std::vector<std::filesystem::path>& trees = {});

    // The descriptor to poll for reading.
    int Descriptor() const { return fd_.Get(); }

    // Reads the notices waiting, without blocking; true when one concerns something watched (or the
    // system lost notices, or a watched folder went away). The paths that changed are added to changed
    // when it is given (a folder's own for a folder that went away).
    bool TakeChanges(std::set<std::filesystem::path>* changed = nullptr);

private:
    struct Folder
    {
        std::filesystem::path path;
        std::set<std::string> names; // the entries that count
        bool everything = false;     // every entry counts
    };

    sdk::FileDescriptor fd_;
    std::map<int, Folder> folders_; // by watch descriptor
};

} // namespace corvane::host
