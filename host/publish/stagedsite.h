#pragma once

#include "host/common/files.h"
#include "sdk/filedescriptor.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Writing into a site all or nothing: files are staged in a private folder inside the site and moved
// into place together at the end; a failure on the way puts back what was there. One publish at a time
// writes into a site.
namespace corvane::host {

class StagedSite
{
public:
    // Makes the site folder with its missing parents, takes the site's publish lock (waiting a moment for
    // another publish into it to end), removes the staging folders that publishes cut short left behind
    // and makes a staging folder of its own. Throws HostError.
    explicit StagedSite(const std::filesystem::path& site);
    // Unless committed, puts back what was moved and removes the folders it made; always removes the
    // staging folder and releases the lock.
    ~StagedSite();
    StagedSite(const StagedSite&) = delete;
    StagedSite& operator=(const StagedSite&) = delete;

    // The staging folder as a path for another writer (ending without a separator): it names the open
    // folder whatever becomes of the site's path.
    const std::filesystem::path& StagingPath() const { return stagingPath_; }

    // Stages a file at relative, a path below the site; messages name its place in the site.
    void Write(const std::filesystem::path& relative, std::string_view content);
    void Copy(const std::filesystem::path& relative, const std::filesystem::path& source);

    // What the site holds at relative, a path below it, looked at without following a link and without
    // making a folder: nothing (also when a folder on the way is missing or no folder), a folder, a
    // symbolic link, a regular file (open for reading in file, unless it cannot be read) or another kind
    // of file.
    struct Entry
    {
        enum class Kind
        {
            Missing,
            Folder,
            Link,
            File,
            Other
        };
        Kind kind = Kind::Missing;
        sdk::FileDescriptor file;
    };
    Entry InSite(const std::filesystem::path& relative) const;
    // The staged file at relative, open for reading. Throws HostError when it is not there.
    sdk::FileDescriptor OpenStaged(const std::filesystem::path& relative);

    // Moves the staged files at the relative paths into place, in order. Throws HostError when one cannot
    // take its place; the destructor then puts back everything moved before it.
    void Commit(const std::vector<std::filesystem::path>& files);

private:
    // A file moved into place, and where the file it replaced waits until the publish is over.
    struct Placed
    {
        const Folder* folder;
        std::string name;
        const Folder* oldFolder; // null when nothing was there
        std::string oldName;
        bool dropOld; // the old file waits outside the staging folder, so it is removed by name
    };

    void TakeLock();
    void RemoveStaleStaging() const;
    void MakeStaging();
    const Folder& SiteFolder(const std::filesystem::path& relative);
    const Folder& StagedFolder(const std::filesystem::path& relative, bool create);
    void Place(const std::filesystem::path& relative);
    void Release();

    std::filesystem::path site_;
    std::filesystem::path made_; // the outermost folder made on the way to the site; empty when none
    Folder siteFolder_;
    int lock_ = -1;
    bool locked_ = false;
    std::string stagingName_;
    Folder staging_;
    std::filesystem::path stagingPath_;
    std::map<std::filesystem::path, Folder> siteFolders_;
    std::map<std::filesystem::path, Folder> stagedFolders_;
    std::vector<std::pair<const Folder*, std::string>> madeFolders_; // site sub-folders made, in order
    std::vector<Placed> placed_;
    bool committed_ = false;
};

} // namespace corvane::host
