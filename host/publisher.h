#pragma once

#include "sdk/extensioninterface.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane::host {

// The folders the page's fonts come from.
struct FontFolders
{
    std::filesystem::path library;     // one sub-folder per icon or text font
    std::filesystem::path fontAwesome; // the Font Awesome 4.7 font files; its style sheet beside or in ../css
};

// A valid CSS class name for the object's identifier, substituted for $ID$.
std::string CssNameForId(std::int32_t id);

// Publishes a page holding the object's menu into folder: the fonts and style sheets the object asks for
// are copied in, then the object's CopyFiles runs, and index.html is written last, so that a page exists
// only once everything it refers to is in place. Everything the page needs is looked up before anything is
// written. Returns the page's absolute path; throws HostError naming what is missing or cannot be written.
std::filesystem::path PublishPage(sdk::ExtensionInterface& object, const std::filesystem::path& folder,
                                  const FontFolders& fonts, std::int32_t id);

} // namespace corvane::host
