#pragma once

#include "host/common/options.h"
#include "host/menu/session.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// The published copy of a menu that serve keeps up to date, in a private temporary folder. Every
// Republish opens the menu afresh from the files the command line names, as any other command does, and
// publishes it as publish does into a new folder beside the last; the last good one stays until a new one
// is complete. The module stays loaded once it is (it keeps process-wide state), so a rebuilt module
// takes effect when serve starts again. With a site folder of the user's own, the menu is published as a
// snippet instead, whose parts the server adds to the site's pages.
class LiveSite
{
public:
    // Makes the private folder in $TMPDIR (else /tmp), named with the process's id, after removing the
    // folders there that serve processes which have ended left behind (killed, they could not remove
    // their own); throws HostError when it cannot.
    explicit LiveSite(const Options& options);
    // Removes the private folder with everything in it.
    ~LiveSite();
    LiveSite(const LiveSite&) = delete;
    LiveSite& operator=(const LiveSite&) = delete;

    struct Outcome
    {
        bool published = false;
        // The host's usual lines, without the program's name: why nothing was published, or which
        // linked files did not reach the site.
        std::vector<std::string> messages;
        std::chrono::milliseconds took{};
    };
    Outcome Republish();

    // The private folder, and the folder of the last good publish inside it (empty before the first).
    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& Site() const { return site_; }
    // Whether the last good publish's menu lies in a bottom corner.
    bool MenuAtBottom() const { return menuAtBottom_; }
    // With a site folder: the last good snippet's head and body parts, their addresses root-relative
    // (the snippet's files are in Site()); empty before the first.
    const std::string& SnippetHead() const { return snippetHead_; }
    const std::string& SnippetBody() const { return snippetBody_; }

    // What is worth a republish when it changes: the project or description file, the site structure
    // and every linked local file; and the icon font folders.
    std::vector<std::filesystem::path> WatchedFiles() const;
    std::vector<std::filesystem::path> WatchedFolders() const;
    // The site folder, watched to any depth.
    std::vector<std::filesystem::path> WatchedTrees() const;

private:
    Options options_;
    std::filesystem::path folder_;
    std::filesystem::path site_;
    std::filesystem::path previous_;
    std::uint64_t attempts_ = 0;
    bool menuAtBottom_ = false;
    std::string snippetHead_;
    std::string snippetBody_;
    std::vector<std::filesystem::path> linkedFiles_;
    std::vector<std::filesystem::path> fontFolders_;
};

} // namespace corvane::host
