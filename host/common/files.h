#pragma once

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
// either the old file or the complete new one. Throws HostError when that fails.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
void WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Copies source over target the same way.
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// Why a file cannot be placed at relative below folder: a part of the way that is no folder, a folder
// where the file goes, or a folder that cannot be made or written into. Empty when nothing stands in the
// way. Symbolic links are followed, as writing the file would follow them.
std::string DestinationProblem(const std::filesystem::path& folder, const std::filesystem::path& relative);

} // namespace corvane::host
