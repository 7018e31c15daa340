#include "host/serve/livesite.h"

#include "host/common/hosterror.h"
#include "host/common/searchpaths.h"
#include "host/publish/isolatedsnippet.h"
#include "host/publish/linkedfiles.h"
#include "host/publish/publisher.h"
#include "sdk/pagevocabulary.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

fs::path TemporaryBase()
{
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && *base != '\0' ? fs::path(base) : fs::path("/tmp");
}

void RemoveFolder(const fs::path& folder)
{
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) {
        std::cerr << "corvane-host: cannot remove " << folder.string() << ": " << error.message() << "\n";
    }
}

// A part of the snippet just published.
std::string ReadPart(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        throw HostError("cannot read " + file.string());
    }
    return text;
}

constexpr std::string_view kFolderPrefix = "corvane-serve-";

// The process that made a private folder, from its name (corvane-serve-PID-XXXXXX); 0 when the name is
// not one of them.
pid_t FolderOwner(const std::string& name)
{
    if (name.rfind(kFolderPrefix, 0) != 0) {
        return 0;
    }
    const std::size_t digits = kFolderPrefix.size();
    const std::size_t dash = name.find('-', digits);
    if (dash == std::string::npos || dash == digits || dash - digits > 9 ||
        name.find_first_not_of("0123456789", digits) != dash) {
        return 0;
    }
    return pid_t(std::stol(name.substr(digits, dash - digits)));
}

// Removes the private folders in base, the user's own, whose process has ended.
void RemoveLeftFolders(const fs::path& base)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        const pid_t owner = FolderOwner(entry.path().filename().string());
        if (owner <= 0 || owner == ::getpid()) {
            continue;
        }
        struct stat status
        {
        };
        if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::getuid()) {
            continue;
        }
        // A process that is there, whoever's it is, may still use the folder.
        if (::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        RemoveFolder(entry.path());
    }
}

} // namespace

LiveSite::LiveSite(const Options& options) : options_(options)
{
    const fs::path base = TemporaryBase();
    RemoveLeftFolders(base);
    std::string pattern =
        (base / (std::string(kFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw HostError("cannot make a private folder in " + base.string() + ": " + std::strerror(errno));
    }
    folder_ = pattern;
    // Until a publish says which folders the menu uses, the library the session would look up.
    fontFolders_.push_back(options_.fontLibrary ? *options_.fontLibrary
                                                : FindFontLibrary(ProgramFolder(), ProcessXdgEnvironment()));
}

LiveSite::~LiveSite()
{
    RemoveFolder(folder_);
}

LiveSite::Outcome LiveSite::Republish()
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    // Each publish gets a folder of its own, so that a failed one never touches the page being served.
    const fs::path target = folder_ / std::to_string(++attempts_);
    bool atBottom = false;
    std::string head;
    std::string body;
    try {
        // The module stays loaded after its file is gone; what publish would say is said here too.
        const fs::path module = FindModule(options_.module);
        std::error_code error;
        if (!fs::is_regular_file(module, error)) {
            throw HostError("cannot load the module " + module.string() + ": there is no such file");
        }
        const auto session = std::make_unique<Session>(options_);
        const FontFolders fonts{session->FontLibraryFolder(), session->FontAwesomeFolder()};
        PublishSettings settings = SettingsFor(*session);
        // The site is served from the server's root, and its pages lie at any depth.
        settings.base = "/";
        const Published published = options_.siteFolder
                                        ? PublishIsolatedSnippet(*session, target, fonts, settings)
                                        : PublishPage(session->Object(), target, fonts, settings);
        if (options_.siteFolder) {
            head = ReadPart(published.head);
            body = ReadPart(published.body);
        }
        outcome.published = true;
        outcome.messages = published.problems;
        linkedFiles_.clear();
        for (const LinkedFile& file :
             FindLinkedFiles(session->StoredState().items, settings.publishFolders)) {
            linkedFiles_.push_back(file.source);
        }
        fontFolders_ = {session->FontLibraryFolder(), session->FontAwesomeFolder()};
        atBottom = sdk::page::IsBottomCorner(session->StoredState().position);
    } catch (const HostError& error) {
        outcome.messages = {error.what()};
    } catch (const std::exception& error) {
        // The archive's own error and anything else the module lets through, worded as the host does.
        outcome.messages = {std::string("error: ") + error.what()};
    }
    if (outcome.published) {
        // The page before stays for the requests still reading it.
        RemoveFolder(previous_);
        previous_ = site_;
        site_ = target;
        menuAtBottom_ = atBottom;
        snippetHead_ = std::move(head);
        snippetBody_ = std::move(body);
    } else {
        RemoveFolder(target);
    }
    outcome.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return outcome;
}

std::vector<fs::path> LiveSite::WatchedFiles() const
{
    std::vector<fs::path> files;
    if (options_.project) {
        files.push_back(*options_.project);
    }
    if (options_.projectJson) {
        files.push_back(*options_.projectJson);
    }
    if (options_.siteStructure) {
        files.push_back(*options_.siteStructure);
    }
    files.insert(files.end(), linkedFiles_.begin(), linkedFiles_.end());
    return files;
}

std::vector<fs::path> LiveSite::WatchedFolders() const
{
    return fontFolders_;
}

std::vector<fs::path> LiveSite::WatchedTrees() const
{
    return options_.siteFolder ? std::vector<fs::path>{*options_.siteFolder} : std::vector<fs::path>{};
}

} // namespace corvane::host
