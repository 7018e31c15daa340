/*
 * Works out where the module and the icon font library lie, from the environment and the folder of
 * the running program. The candidate functions list places in order of preference, and the Find
 * functions return the first that exists. An empty program folder drops the places relative to it.
 * When nothing is found, the module search throws, whereas the font library search returns a path
 * that may not exist.
 */
#include "host/common/searchpaths.h"

#include "host/common/hosterror.h"

#include <algorithm>
#include <cstdlib>

// Paths from the program's folder to the package's own folders, as the install rules lay them out.
#ifndef CORVANE_MODULE_FROM_PROGRAM
#define CORVANE_MODULE_FROM_PROGRAM "../lib/corvane-menu"
#endif
#ifndef CORVANE_DATA_FROM_PROGRAM
#define CORVANE_DATA_FROM_PROGRAM "../share/corvane-menu"
#endif

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleName = "CorvaneMenu.uvtx";

// Unset and empty variables look the same to callers.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG folder of the variable when it is set to an absolute path, else the fallback.
fs::path XdgFolder(const std::string& value, const fs::path& fallback)
{
    // An empty path is not absolute either, so unset and relative settings both give the fallback.
    const fs::path folder(value);
    return folder.is_absolute() ? folder : fallback;
}

fs::path InstalledFontLibrary(const fs::path& programFolder)
{
    return (programFolder / CORVANE_DATA_FROM_PROGRAM / "fontlibrary").lexically_normal();
}

} // namespace

XdgEnvironment ProcessXdgEnvironment()
{
    return {Variable("XDG_DATA_HOME"), Variable("HOME"), Variable("XDG_DATA_DIRS")};
}

fs::path ProgramFolder()
{
    std::error_code error;
    // The link is read with an error code, so a failure gives an empty folder, not an exception.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

std::vector<fs::path> ModuleCandidates(const fs::path& programFolder)
{
    if (programFolder.empty()) {
        return {};
    }
    // Normalising is purely textual: from /usr/bin the default path becomes
    // /usr/lib/corvane-menu/CorvaneMenu.uvtx without touching the disk.
    std::vector<fs::path> candidates = {
        (programFolder / CORVANE_MODULE_FROM_PROGRAM / kModuleName).lexically_normal(),
        programFolder / kModuleName,
    };
    // The build tree keeps the program in host/ and the module at its top, beside CMakeCache.txt.
    const fs::path buildTree = programFolder.parent_path();
    std::error_code error;
    if (fs::is_regular_file(buildTree / "CMakeCache.txt", error)) {
        candidates.push_back(buildTree / kModuleName);
    }
    return candidates;
}

fs::path FindModule(const std::optional<fs::path>& explicitPath)
{
    // A named module is returned unchecked, here and from CORVANE_MODULE below, so a wrong name
    // does not fall back to the search.
    if (explicitPath) {
        return *explicitPath;
    }
    if (const std::string fromEnvironment = Variable("CORVANE_MODULE"); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    const std::vector<fs::path> candidates = ModuleCandidates(ProgramFolder());
    std::string searched;
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
        searched += (searched.empty() ? "" : ", ") + candidate.string();
    }
    throw HostError(std::string("cannot find ") + kModuleName +
                    (searched.empty() ? "" : " (searched " + searched + ")") +
                    "; name it with --module PATH or CORVANE_MODULE");
}

std::vector<fs::path> FontLibraryCandidates(const fs::path& programFolder, const XdgEnvironment& environment)
{
    const fs::path below = fs::path("corvane-menu") / "fontlibrary";
    std::vector<fs::path> candidates;
    const fs::path home(environment.home);
    // With HOME=/home/u and no usable XDG_DATA_HOME this is /home/u/.local/share; without an
    // absolute HOME either, it is empty and the user's place is skipped.
    const fs::path dataHome =
        XdgFolder(environment.dataHome, home.is_absolute() ? home / ".local" / "share" : fs::path());
    if (!dataHome.empty()) {
        candidates.push_back((dataHome / below).lexically_normal());
    }
    if (!programFolder.empty()) {
        candidates.push_back(InstalledFontLibrary(programFolder));
    }
    std::string dataDirs = environment.dataDirs;
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share/:/usr/share/";
    }
    // For "/a::/b" this cuts out /a, an empty entry and /b, and the empty one is dropped as not
    // absolute. After the last colon min turns npos into the size, so start ends up beyond it and
    // the loop stops.
    for (std::size_t start = 0; start <= dataDirs.size();) {
        const std::size_t colon = std::min(dataDirs.find(':', start), dataDirs.size());
        const fs::path entry(dataDirs.substr(start, colon - start));
        if (entry.is_absolute()) {
            candidates.push_back((entry / below).lexically_normal());
        }
        start = colon + 1;
    }
    return candidates;
}

fs::path FindFontLibrary(const fs::path& programFolder, const XdgEnvironment& environment)
{
    const std::vector<fs::path> candidates = FontLibraryCandidates(programFolder, environment);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    // Nothing exists, so the installed place is returned as the expected one, ahead of the user's
    // own folder, which heads the list.
    if (!programFolder.empty()) {
        return InstalledFontLibrary(programFolder);
    }
    return candidates.empty() ? fs::path() : candidates.front();
}

} // namespace corvane::host
