/*
 * Splits the file name off a path and makes chains of folders, taking both kinds of slash as
 * separators.
 */
#include "extension/paths.h"

#include "sdk/textcodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace corvane::extension {

namespace {

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

} // namespace

sdk::String FileNameFromPath(const sdk::String& path)
{
    // base() of the reverse hit points just past the separator: "a/b.txt" gives "b.txt", "a/" an
    // empty name.
    const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    return sdk::String(last.base(), path.end());
}

std::int32_t CreateFolderPath(const sdk::String& path)
{
    sdk::String normalised = path;
    std::replace(normalised.begin(), normalised.end(), u'\\', u'/');
    std::error_code error;
    // A separator in the first position is a root, not the end of a folder name.
    for (std::size_t at = normalised.find(u'/', 1); at != sdk::String::npos;
         at = normalised.find(u'/', at + 1)) {
        std::filesystem::create_directory(sdk::ToPath(normalised.substr(0, at)), error);
    }
    const bool created = std::filesystem::create_directory(sdk::ToPath(normalised), error);
    // A folder that already exists was not created, so it gives 0 too, as does "a/b/", whose loop
    // has just made "a/b".
    return created && !error ? 1 : 0;
}

} // namespace corvane::extension
