#pragma once

#include "host/common/hosterror.h"
#include "host/publish/smartlinks.h"
#include "sdk/extensioninterface.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::host {

class Session;

// The folders the page's fonts come from.
struct FontFolders
{
    std::filesystem::path library;     // one sub-folder per icon or text font
    std::filesystem::path fontAwesome; // the Font Awesome 4.7 font files; its style sheet beside or in ../css
};

// A relative URL for a path below the page, every byte outside the unreserved set percent-encoded.
std::string UrlForPath(const std::filesystem::path& relative);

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

// Publishing refused to replace files of the folder's own: one line for each, naming it and why, and a
// last line saying what was done and what --force would do. what() holds the lines.
class SiteFilesKept : public HostError
{
public:
    explicit SiteFilesKept(std::vector<std::string> lines)
        : HostError(Joined(lines)), lines_(std::move(lines))
    {}
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += (text.empty() ? "" : "\n") + line;
        }
        return text;
    }
    std::vector<std::string> lines_;
};

// Looks up everything a published page of the object needs, as PublishPage does, and writes nothing;
// throws HostError naming what is missing.
void CheckPageNeeds(sdk::ExtensionInterface& object, const FontFolders& fonts);

// How to publish: what the host hands the object and what publishing may replace.
struct PublishSettings
{
    std::int32_t id = 1;
    std::vector<std::string> publishFolders; // the EXT|SUB table handed to the object
    std::string siteStructure;               // the site structure XML, for the smart links; may be empty
    bool force = false;                      // replace files of the folder's own
    // The address of the snippet's page, handed to GetHtml; may be empty. A published page is
    // "./index.html", as the site's own links name it.
    std::string page;
    // The state the published object was made from, and how to make another object like it from a changed
    // state: smart links are written by such an object, and the published one stays as it is.
    ProjectState menu;
    MakeObject makeObject;
    // The site's root as the browser asks for it, as SiteBase makes it, for a snippet whose addresses hold
    // in every page; empty: they lead from the page's folder.
    std::string base;
};

// How publish and snippet publish the session's menu: its identifier, the publish folder table, the
// site structure, --force, --page and --base.
PublishSettings SettingsFor(const Session& session);

// Publishes a page holding the object's menu into folder: the fonts and style sheets the object asks for,
// the files the object's CopyFiles copies, and index.html. Everything the page needs and every place it
// goes is checked before anything is written; everything is written under temporary names and moved into
// place at the end, the page last, so that a failed publish leaves the folder as it was. Beside the page a
// record (PublishRecord) lists what publishing wrote; a file there that it did not write, or that has
// changed since, is replaced only with settings.force, unless it holds what publishing would write (then
// it stays as it is): without force, SiteFilesKept names every such file and nothing is written. An
// index.html with corvane-host's generator mark counts as written by it. Smart links of the published
// items become the addresses of their pages where the site structure gives them. Throws HostError naming
// what is missing or cannot be written; a linked file that does not reach the site or a smart link
// without an address is no reason to stop, and is named in the problems instead.
Published PublishPage(sdk::ExtensionInterface& object, const std::filesystem::path& folder,
                      const FontFolders& fonts, const PublishSettings& settings);

// The same for an existing page: folder gets head.html (the style sheet links, the header markup and the
// style element), body.html (the menu's markup) and everything they refer to, as publishing copies it.
// folder is the site's root: the parts' addresses lead there from settings.page or settings.base.
Published PublishSnippet(sdk::ExtensionInterface& object, const std::filesystem::path& folder,
                         const FontFolders& fonts, const PublishSettings& settings);

} // namespace corvane::host
