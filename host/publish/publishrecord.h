#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// What publishing wrote into a folder: each file's path below it with the SHA-256 of the content written,
// kept beside the page so that a later publish tells its own files from the folder's. The text is in the
// form sha256sum prints and checks ("sha256sum -c .corvane-published" in the folder).
namespace corvane::host {

class PublishRecord
{
public:
    // The record's name in the folder.
    static constexpr const char* kFileName = ".corvane-published";

    // Reads a record's text. Lines that are not a digest and a plain path below the folder are passed
    // over: a damaged record only makes fewer files publishing's own.
    static PublishRecord Parse(std::string_view text);
    // The text Parse reads back, one line per file in path order.
    std::string Text() const;

    // Whether publishing wrote the file at relative with the content of that digest.
    bool Wrote(const std::filesystem::path& relative, const std::string& sha256) const;
    void Set(const std::filesystem::path& relative, const std::string& sha256);
    void Remove(const std::filesystem::path& relative) { files_.erase(relative); }
    const std::map<std::filesystem::path, std::string>& Files() const { return files_; }

private:
    std::map<std::filesystem::path, std::string> files_; // relative path, lower-case hexadecimal digest
};

} // namespace corvane::host
