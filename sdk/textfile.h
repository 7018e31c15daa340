#pragma once

#include <filesystem>
#include <string>

namespace corvane::sdk {

// Reads the whole file into bytes; false (bytes untouched) when the file cannot be opened or read, or is
// not a regular file.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

// Reads the whole file and widens its bytes up to the first zero byte as Windows-1252 into text;
// false (text untouched) when the file cannot be opened or read, or is not a regular file.
bool ReadWindows1252File(const std::filesystem::path& path, std::u16string& text);

// Whether path names a regular file (after links). Font libraries are downloaded: a named pipe would
// block whoever opens it and a link to a device such as /dev/zero never ends, so only regular files
// are opened.
bool IsRegularFile(const std::filesystem::path& path);

} // namespace corvane::sdk
