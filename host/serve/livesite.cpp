#include "host/serve/livepreview.h"

#include "host/common/hosterror.h"
#include "host/common/searchpaths.h"
#include "host/publish/linkedfiles.h"
#include "host/publish/publisher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdlib.h>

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

} // namespace

LivePreview::LivePreview(const Options& options) : options_(options)
{
    const fs::path base = TemporaryBase();
    std::string pattern = (base / "corvane-serve-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw HostError("cannot make a private folder in " + base.string() + ": " + std::strerror(errno));
    }
    folder_ = pattern;
    // Until a publish says which folders the menu uses, the library the session would look up.
    fontFolders_.push_back(options_.fontLibrary ? *options_.fontLibrary
                                                : FindFontLibrary(ProgramFolder(), ProcessXdgEnvironment()));
}

LivePreview::~LivePreview()
{
    RemoveFolder(folder_);
}

LivePreview::Outcome LivePreview::Republish()
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    // Each publish gets a folder of its own, so that a failed one never touches the page being served.
    const fs::path target = folder_ / std::to_string(++attempts_);
    try {
        // The module stays loaded after its file is gone; what publish would say is said here too.
        const fs::path module = FindModule(options_.module);
        std::error_code error;
        if (!fs::is_regular_file(module, error)) {
            throw HostError("cannot load the module " + module.string() + ": there is no such file");
        }
        const auto session = std::make_unique<Session>(options_);
        const FontFolders fonts{session->FontLibraryFolder(), session->FontAwesomeFolder()};
        const PublishSettings settings = SettingsFor(*session);
        const Published published = PublishPage(session->Object(), target, fonts, settings);
        outcome.published = true;
        outcome.messages = published.problems;
        linkedFiles_.clear();
        for (const LinkedFile& file :
             FindLinkedFiles(session->StoredState().items, settings.publishFolders)) {
            linkedFiles_.push_back(file.source);
        }
        fontFolders_ = {session->FontLibraryFolder(), session->FontAwesomeFolder()};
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
    } else {
        RemoveFolder(target);
    }
    outcome.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return outcome;
}

std::vector<fs::path> LivePreview::WatchedFiles() const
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

std::vector<fs::path> LivePreview::WatchedFolders() const
{
    return fontFolders_;
}

} // namespace corvane::host
