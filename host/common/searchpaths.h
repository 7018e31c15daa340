#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// The XDG variables the look-ups read, as the process has them (unset and empty alike are empty).
struct XdgEnvironment
{
    std::string dataHome; // $XDG_DATA_HOME
    std::string home;     // $HOME
    std::string dataDirs; // $XDG_DATA_DIRS
};

XdgEnvironment ProcessXdgEnvironment();

// The folder of the running program (/proc/self/exe, links resolved); empty when the system does not say.
std::filesystem::path ProgramFolder();

// Where CorvaneMenu.uvtx is looked for, in order: the installed layout relative to the program, beside the
// program, and the build tree's own place, which counts only where the program sits in a build tree.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& programFolder);

// The module to load: the explicit path, else $CORVANE_MODULE, else the first candidate that is a file;
// throws HostError naming the places searched.
std::filesystem::path FindModule(const std::optional<std::filesystem::path>& explicitPath);

// Where the icon font library is looked for, in order: $XDG_DATA_HOME (or ~/.local/share), the data folder
// relative to the program, then every $XDG_DATA_DIRS entry (or /usr/local/share and /usr/share), each with
// corvane-menu/fontlibrary appended. Relative XDG entries are ignored, as the XDG specification asks.
std::vector<std::filesystem::path> FontLibraryCandidates(const std::filesystem::path& programFolder,
                                                         const XdgEnvironment& environment);

// The first candidate that is a folder; when none is, the one relative to the program (the place an
// installation keeps it), so that messages name a sensible folder.
std::filesystem::path FindFontLibrary(const std::filesystem::path& programFolder,
                                      const XdgEnvironment& environment);

} // namespace corvane::host
