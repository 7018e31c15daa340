#pragma once

#include "host/menu/projectstate.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The files a menu's "file://" links name, and whether publishing brought each into the site. The object
// copies them without a word when it cannot; the host finds out what went missing and why.
namespace corvane::host {

// One file link of the item tree, as the object's CopyFiles treats it.
struct LinkedFile
{
    std::int32_t link = 0; // the link's number, depth first as GetURL counts
    std::string itemText;
    std::string url;
    // The file copied: the path as written, or its percent-decoded form when only that exists.
    std::filesystem::path source;
    // Where the copy lands, relative to the publish folder; empty when the link names no file name or
    // its publish folder would climb out of the site.
    std::filesystem::path published;
};

// The file links of the items, in link order. table holds the EXT|SUB entries handed to the object.
std::vector<LinkedFile> FindLinkedFiles(const std::vector<ProjectItem>& items,
                                        const std::vector<std::string>& table);

// What keeps a linked file from the site, found before publishing: a source that is missing, not a file
// or unreadable, a link that names no file, and two different files for one published name. One line each,
// naming the link, its item and the file.
std::vector<std::string> CheckLinkedSources(const std::vector<LinkedFile>& files);

// What CopyFiles into a staging folder brought, for a site that the copies then move into.
struct StagedCopies
{
    // Every file that should be in the site and cannot be, with the reason; files already named by
    // CheckLinkedSources are not named again.
    std::vector<std::string> problems;
    // The published names, relative to both folders, that were staged and can take their place.
    std::vector<std::filesystem::path> ready;
};
StagedCopies CheckStagedCopies(const std::vector<LinkedFile>& files, const std::filesystem::path& staging,
                               const std::filesystem::path& site);

} // namespace corvane::host
