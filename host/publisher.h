#pragma once

#include "sdk/extensioninterface.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::host {

// The folders the page's fonts come from.
struct FontFolders
{
    std::filesystem::path library;     // one sub-folder per icon or text font
    std::filesystem::path fontAwesome; // the Font Awesome 4.7 font files; its style sheet beside or in ../css
};

// A valid CSS class name for the object's identifier, substituted for $ID$.
std::string CssNameForId(std::int32_t id);

// What publishing wrote, and what it could not bring into the site.
struct Published
{
    std::filesystem::path head;                // the page, or the snippet's head part
    std::filesystem::path body;                // the snippet's body part; empty for a page
    std::vector<std::filesystem::path> copied; // top-level files and folders written beside the parts
    std::vector<std::string> problems;         // one line per linked file that did not reach the site
};

// Looks up everything a published page of the object needs, as PublishPage does, and writes nothing;
// throws HostError naming what is missing.
void CheckPageNeeds(sdk::ExtensionInterface& object, const FontFolders& fonts);

// Publishes a page holding the object's menu into folder: the fonts and style sheets the object asks for
// are copied in, then the object's CopyFiles runs, and index.html is written last, so that a page exists
// only once everything it refers to is in place. Everything the page needs is looked up before anything is
// written. publishFolders is the table handed to the object. Throws HostError naming what is missing or
// cannot be written; a linked file that does not reach the site is no reason to stop, and is named in the
// problems instead.
Published PublishPage(sdk::ExtensionInterface& object, const std::filesystem::path& folder,
                      const FontFolders& fonts, std::int32_t id,
                      const std::vector<std::string>& publishFolders);

// The same for an existing page: folder gets head.html (the style sheet links, the header markup and the
// style element), body.html (the menu's markup) and everything they refer to, as publishing copies it.
Published PublishSnippet(sdk::ExtensionInterface& object, const std::filesystem::path& folder,
                         const FontFolders& fonts, std::int32_t id,
                         const std::vector<std::string>& publishFolders);

} // namespace corvane::host
