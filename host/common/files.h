#pragma once

#include "sdk/filedescriptor.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// File access for the host: whole files in and out, never a half-written one.
namespace corvane::host {

// The whole file; throws HostError naming the file when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);
std::string ReadFileText(const std::filesystem::path& file);

// Writes a temporary file beside the target and renames it over the target, so that readers see
// either the old file or the complete new one. The file stays what it was: through a symbolic link the
// file it leads to is written and the link stays; an existing file keeps its mode, owner and group, and
// one without write permission is refused (as is one whose owner or group the new file could not be
// given). Throws HostError naming file when it refuses or fails, leaving the file as it was.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
void WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// Why WriteFileAtomically would refuse or fail to write file, as its message; empty when nothing stands in
// the way that can be seen before writing.
std::string WriteProblem(const std::filesystem::path& file);

// Why a file cannot be placed at relative below folder: a part of the way that is no folder, a folder
// where the file goes, a folder that cannot be made or written into, or a symbolic link below folder.
// Empty when nothing stands in the way. Links on the way to folder are followed, as the user named it;
// below it a link could lead anywhere, and publishing follows none.
std::string DestinationProblem(const std::filesystem::path& folder, const std::filesystem::path& relative);

// An open folder whose files are reached by name from the folder itself, one component at a time and
// without following symbolic links: a folder renamed, or replaced by a link, while it is open sends
// nothing elsewhere.
class Folder
{
public:
    Folder() = default;
    // Opens the folder at path, following links on the way (the user named it). Throws HostError.
    static Folder Open(const std::filesystem::path& path);

    bool IsOpen() const { return fd_.Valid(); }
    int Descriptor() const { return fd_.Get(); }
    // The path that messages name for the folder: where its files are, or will be, for the user.
    const std::filesystem::path& Shown() const { return shown_; }
    void SetShown(std::filesystem::path shown) { shown_ = std::move(shown); }

    // The sub-folder name, made when it is missing and create is set (made then tells whether it was).
    // Throws HostError naming it when it is a symbolic link, no folder, or cannot be opened or made.
    Folder Sub(const std::string& name, bool create, bool* made = nullptr) const;
    // Writes a new file called name, which must not exist yet, with the mode of an ordinary new file.
    // Throws HostError naming shown (by default Shown()/name), after removing what it wrote.
    void WriteNewFile(const std::string& name, std::string_view bytes,
                      std::filesystem::path shown = {}) const;
    // The same with the content of source.
    void CopyNewFile(const std::string& name, const std::filesystem::path& source,
                     std::filesystem::path shown = {}) const;
    // Removes the entry name and, for a folder, everything in it, following no link. False when
    // something could not be removed.
    bool RemoveTree(const std::string& name) const;

private:
    Folder(int fd, std::filesystem::path shown) : fd_(fd), shown_(std::move(shown)) {}
    sdk::FileDescriptor fd_;
    std::filesystem::path shown_;
};

} // namespace corvane::host
