#pragma once

#include <filesystem>
#include <string>

namespace corvane::iconfont {

// Reads the whole file and widens its bytes up to the first zero byte as Windows-1252 into text;
// false (text untouched) when the file cannot be opened or read.
bool ReadWindows1252File(const std::filesystem::path& path, std::u16string& text);

} // namespace corvane::iconfont
