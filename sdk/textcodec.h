#pragma once

#include "sdk/types.h"

#include <filesystem>
#include <string>
#include <string_view>

// Conversions between the UTF-16 text of the interface and the bytes of files and the system.
namespace corvane::sdk {

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
String FromUtf8(std::string_view utf8);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Windows-1252 bytes widened to UTF-16 (the five unassigned bytes map to the same code points).
String FromWindows1252(std::string_view bytes);
// A UTF-16 path as a file-system path (UTF-8). Backslashes become slashes: the system's path texts
// separate components with either.
std::filesystem::path ToPath(std::u16string_view text);

} // namespace corvane::sdk
