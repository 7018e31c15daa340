#include "host/publish/publisher.h"

#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/common/options.h"
#include "host/menu/session.h"
#include "host/publish/linkedfiles.h"
#include "host/publish/publishrecord.h"
#include "host/publish/sha256.h"
#include "host/publish/siteaddresses.h"
#include "host/publish/smartlinks.h"
#include "host/publish/stagedsite.h"
#include "sdk/asciitext.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <unistd.h>
#include <vector>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFontAwesomeFamilies[] = {"Font Awesome", "FontAwesome"};
constexpr const char* kFontAwesomeStyleSheets[] = {"font-awesome.min.css", "font-awesome.css"};
constexpr const char* kFontExtensions[] = {".woff2", ".woff", ".ttf", ".otf"};

struct Copy
{
    fs::path source;
    fs::path target; // relative to the publish folder
};

struct PagePlan
{
    std::vector<Copy> copies;
    std::vector<std::string> styleSheetLinks;
    std::string fontFaces;
};

// Built into a new string: replacing in place moves the rest of the text at every occurrence, which
// made publishing a large menu cost the square of its size.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// A double-quoted CSS string.
std::string CssString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        } else if (c == '\n' || c == '\r') {
            quoted += "\\A ";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

bool IsFontAwesomeFamily(const std::string& name)
{
    return std::find(std::begin(kFontAwesomeFamilies), std::end(kFontAwesomeFamilies), name) !=
           std::end(kFontAwesomeFamilies);
}

// A font name that can stand as one folder name of the library.
bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The font files of a library sub-folder with one of the extensions, sorted by name.
std::vector<fs::path> FontFilesIn(const fs::path& folder, const std::vector<std::string>& extensions)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string extension = sdk::LowerAscii(entry.path().extension().string());
        if (entry.is_regular_file(error) &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void PlanFontAwesome(const fs::path& folder, PagePlan& plan)
{
    // Debian keeps the style sheet in css/ beside fonts/; a flat copy keeps it beside the fonts.
    fs::path styleSheet;
    for (const fs::path& place : {folder.parent_path() / "css", folder}) {
        for (const char* name : kFontAwesomeStyleSheets) {
            std::error_code error;
            if (styleSheet.empty() && fs::is_regular_file(place / name, error)) {
                styleSheet = place / name;
            }
        }
    }
    if (styleSheet.empty()) {
        throw HostError("no Font Awesome style sheet (font-awesome.min.css) in " +
                        (folder.parent_path() / "css").string() + " or " + folder.string());
    }
    // The style sheet refers to ../fonts/, so the copies keep that layout.
    plan.copies.push_back({styleSheet, fs::path("font-awesome") / "css" / styleSheet.filename()});
    plan.styleSheetLinks.push_back(UrlForPath(fs::path("font-awesome") / "css" / styleSheet.filename()));
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) &&
            (name.rfind("fontawesome-webfont.", 0) == 0 || name == "FontAwesome.otf")) {
            plan.copies.push_back({entry.path(), fs::path("font-awesome") / "fonts" / name});
        }
    }
}

void PlanFontFace(const std::string& family, const fs::path& file, PagePlan& plan)
{
    const fs::path target = fs::path("fonts") / family / file.filename();
    plan.copies.push_back({file, target});
    const std::string extension = sdk::LowerAscii(file.extension().string());
    const std::string format = extension == ".woff2"  ? "woff2"
                               : extension == ".woff" ? "woff"
                               : extension == ".otf"  ? "opentype"
                                                      : "truetype";
    plan.fontFaces += "@font-face\r\n{\r\n   font-family: " + CssString(family) + ";\r\n   src: url(\"" +
                      UrlForPath(target) + "\") format(\"" + format + "\");\r\n}\r\n";
}

PagePlan PlanPage(sdk::ExtensionInterface& object, const FontFolders& fonts)
{
    PagePlan plan;

    sdk::StringList resources;
    object.IncludeResource(resources);
    const std::string library = sdk::ToUtf8(object.GetFontLibrary());
    bool fontAwesome = false;
    for (const sdk::String& resource : resources) {
        const std::string name = sdk::ToUtf8(resource);
        std::error_code error;
        if (!IsPlainFolderName(name)) {
            throw HostError("the menu asks for the resource \"" + name + "\", which is not a file name");
        }
        if (fs::is_regular_file(fonts.fontAwesome / name, error)) {
            fontAwesome = true;
        } else if (IsPlainFolderName(library) && fs::is_regular_file(fonts.library / library / name, error)) {
            plan.copies.push_back({fonts.library / library / name, fs::path("fonts") / library / name});
        } else {
            throw HostError("the menu needs " + name + ", which is neither in " + fonts.fontAwesome.string() +
                            " nor in the icon font library");
        }
    }
    if (fontAwesome) {
        PlanFontAwesome(fonts.fontAwesome, plan);
    }

    // The style sheet names a library icon font by its library name; the page defines that family.
    if (!library.empty() && !IsFontAwesomeFamily(library)) {
        if (!IsPlainFolderName(library)) {
            throw HostError("the icon font library \"" + library + "\" is not a folder name");
        }
        const std::vector<fs::path> files = FontFilesIn(fonts.library / library, {".ttf"});
        if (files.empty()) {
            throw HostError("the icon font library \"" + library + "\" has no .ttf file in " +
                            (fonts.library / library).string());
        }
        PlanFontFace(library, files.front(), plan);
    }

    // Text fonts come along when the library holds them; any other is the visitor's installed font.
    sdk::StringList textFonts;
    object.IncludeFonts(textFonts);
    for (const sdk::String& font : textFonts) {
        const std::string name = sdk::ToUtf8(font);
        if (!IsPlainFolderName(name) || name == library) {
            continue;
        }
        const std::vector<fs::path> files =
            FontFilesIn(fonts.library / name, {std::begin(kFontExtensions), std::end(kFontExtensions)});
        if (!files.empty()) {
            PlanFontFace(name, files.front(), plan);
        }
    }
    return plan;
}

const char* kSampleStyle =
    "body\r\n{\r\n   margin: 0;\r\n   font-family: sans-serif;\r\n   color: #222222;\r\n"
    "   background-color: #F4F4F4;\r\n}\r\n"
    ".sample\r\n{\r\n   max-width: 36em;\r\n   margin: 0 auto;\r\n   padding: 6em 1.5em;\r\n"
    "   line-height: 1.5;\r\n}\r\n";

const char* kSampleContent =
    "<main class=\"sample\">\r\n"
    "<h1>Corvane Menu</h1>\r\n"
    "<p>This page was published by corvane-host. The menu sits in its corner of the window: "
    "press the triangle to slide the items in, and press it again to send them away.</p>\r\n"
    "<p>The menu is made of markup and a style sheet only; it needs no script.</p>\r\n"
    "</main>\r\n";

} // namespace

std::string UrlForPath(const fs::path& relative)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url;
    for (unsigned char c : relative.generic_string()) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

std::string CssNameForId(std::int32_t id)
{
    // A class name may not start with a digit; a minus sign inside it is fine.
    return "corvane-menu-" + std::to_string(id);
}

void CheckPageNeeds(sdk::ExtensionInterface& object, const FontFolders& fonts)
{
    PlanPage(object, fonts);
}

namespace {

// Marks the pages corvane-host writes, so that publishing again may replace them and nothing else.
constexpr std::string_view kGeneratorMark = "<meta name=\"generator\" content=\"corvane-host\">";

struct PageParts
{
    PagePlan plan;
    std::vector<LinkedFile> linked;
    std::string links; // the style sheet links and the object's header markup
    std::string styleSheet;
    std::string markup;
    std::vector<std::string> problems;
};

// Everything publishing and the snippet share, made without writing anything: the page code with $ID$
// replaced and its smart links turned into addresses, the files to copy, and what keeps linked files
// from the site as far as can be seen before copying.
PageParts MakeParts(sdk::ExtensionInterface& object, const FontFolders& fonts,
                    const PublishSettings& settings, const std::string& page)
{
    PageParts parts;
    const std::string name = CssNameForId(settings.id);
    std::vector<std::string> smartLinkProblems;
    parts.markup = ReplaceAll(
        sdk::ToUtf8(MarkupWithSmartLinks(object, settings.menu, settings.makeObject, sdk::FromUtf8(page),
                                         settings.siteStructure, smartLinkProblems)),
        "$ID$", name);
    parts.styleSheet = ReplaceAll(sdk::ToUtf8(object.GetCSS()), "$ID$", name);
    const std::string header = ReplaceAll(sdk::ToUtf8(object.GetHeaderHtml()), "$ID$", name);
    parts.plan = PlanPage(object, fonts);
    parts.linked = FindLinkedFiles(settings.menu.items, settings.publishFolders);
    parts.problems = CheckLinkedSources(parts.linked);
    parts.problems.insert(parts.problems.end(), smartLinkProblems.begin(), smartLinkProblems.end());

    for (const std::string& link : parts.plan.styleSheetLinks) {
        parts.links += "<link rel=\"stylesheet\" href=\"" + link + "\">\r\n";
    }
    parts.links += header;
    if (!header.empty() && header.back() != '\n') {
        parts.links += "\r\n";
    }
    return parts;
}

// A file of the host's own that publishing writes: a page part with its content.
struct PageFile
{
    fs::path name;
    std::string content;
};

// Refuses, before anything is written, a publish that could not put every file of the host's own in its
// place.
void CheckDestinations(const fs::path& site, const PageParts& parts, const std::vector<PageFile>& pages)
{
    const auto check = [&](const fs::path& relative) {
        const std::string problem = DestinationProblem(site, relative);
        if (!problem.empty()) {
            throw HostError((site / relative).string() + ": cannot publish: " + problem);
        }
    };
    for (const Copy& copy : parts.plan.copies) {
        check(copy.target);
    }
    for (const PageFile& page : pages) {
        check(page.name);
    }
}

// The record is publishing's own; one far beyond any site's is no record of it.
constexpr std::size_t kMaxRecordSize = std::size_t(64) << 20;

std::string ReadAll(int fd, std::size_t limit)
{
    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || text.size() + std::size_t(got) > limit) {
            return got == 0 ? text : std::string();
        }
        text.append(buffer, std::size_t(got));
    }
}

PublishRecord ReadRecord(const StagedSite& staged)
{
    const StagedSite::Entry entry = staged.InSite(PublishRecord::kFileName);
    if (entry.kind != StagedSite::Entry::Kind::File || !entry.file.Valid()) {
        return {};
    }
    return PublishRecord::Parse(ReadAll(entry.file.Get(), kMaxRecordSize));
}

bool CarriesGeneratorMark(int fd)
{
    std::string head(4096, '\0');
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    head.resize(got > 0 ? std::size_t(got) : 0);
    return head.find(kGeneratorMark) != std::string::npos;
}

// Of the staged files, the ones to move into place: those whose place is free, or holds a file that
// publishing wrote there (the record says so, or the page's generator mark), or anything with force. A
// file there with the same content stays as it is. Throws SiteFilesKept naming every other file there.
std::vector<fs::path> FilesToPlace(StagedSite& staged, const fs::path& site,
                                   const std::vector<fs::path>& files,
                                   const std::map<fs::path, std::string>& digests,
                                   const PublishRecord& record, bool force)
{
    std::vector<fs::path> place;
    std::vector<std::string> kept;
    for (const fs::path& file : files) {
        using Kind = StagedSite::Entry::Kind;
        const StagedSite::Entry entry = staged.InSite(file);
        std::string why;
        if (entry.kind == Kind::File) {
            const std::string current =
                entry.file.Valid() ? Sha256HexOfFile(entry.file.Get()) : std::string();
            if (!current.empty() && current == digests.at(file)) {
                continue;
            }
            if (record.Wrote(file, current) ||
                (file == "index.html" && entry.file.Valid() && CarriesGeneratorMark(entry.file.Get()))) {
                place.push_back(file);
                continue;
            }
            if (current.empty()) {
                why = "cannot be read, so it cannot be told from a file of the folder's own";
            } else if (file == "index.html") {
                why =
                    "a page that corvane-host did not write (for a page of your own, \"snippet DIR\" writes "
                    "the menu's parts to paste into it)";
            } else if (record.Files().count(file) != 0) {
                why = "changed since publishing wrote it";
            } else {
                why = "a file of the folder's own, not the one publishing would write";
            }
        } else if (entry.kind == Kind::Link) {
            why = "a symbolic link of the folder's own";
        } else if (entry.kind == Kind::Other) {
            why = "not a regular file";
        }
        if (why.empty() || force) {
            place.push_back(file);
        } else {
            kept.push_back((site / file).string() + ": " + why);
        }
    }
    if (!kept.empty()) {
        kept.push_back(
            kept.size() == 1
                ? "nothing was written: publishing leaves the folder's own file (--force replaces it)"
                : "nothing was written: publishing leaves the folder's own files (--force replaces "
                  "them)");
        throw SiteFilesKept(std::move(kept));
    }
    return place;
}

// Publishes the parts into folder: everything is written into a staging folder inside it first and moved
// into place only once all of it is there, the pages last, so that a failed publish leaves the folder as
// it was and a page exists only once everything it refers to is in place. The record of what publishing
// wrote goes with them.
Published WriteSite(sdk::ExtensionInterface& object, const fs::path& folder, PageParts& parts,
                    const std::vector<PageFile>& pages, const PublishSettings& settings)
{
    fs::path site = fs::absolute(folder).lexically_normal();
    if (site.filename().empty()) {
        site = site.parent_path();
    }
    CheckDestinations(site, parts, pages);
    StagedSite staged(site);
    // Once more with the site to itself: a publish that ran meanwhile may have changed it.
    CheckDestinations(site, parts, pages);

    for (const Copy& copy : parts.plan.copies) {
        staged.Copy(copy.target, copy.source);
    }
    // The object copies the files its items link to; the folder text ends with a separator.
    object.CopyFiles(sdk::FromUtf8(staged.StagingPath().string() + "/"), sdk::String());
    StagedCopies linked = CheckStagedCopies(parts.linked, staged.StagingPath(), site);
    for (const PageFile& page : pages) {
        staged.Write(page.name, page.content);
    }

    Published published;
    std::vector<fs::path> order;
    std::map<fs::path, std::string> digests;
    const auto add = [&](const fs::path& relative, bool beside) {
        if (!digests.emplace(relative, Sha256HexOfFile(staged.OpenStaged(relative).Get())).second) {
            return;
        }
        order.push_back(relative);
        const fs::path top = *relative.begin();
        if (beside &&
            std::find(published.copied.begin(), published.copied.end(), top) == published.copied.end()) {
            published.copied.push_back(top);
        }
    };
    for (const Copy& copy : parts.plan.copies) {
        add(copy.target, true);
    }
    for (const fs::path& file : linked.ready) {
        add(file, true);
    }
    for (const PageFile& page : pages) {
        add(page.name, false);
    }

    PublishRecord record = ReadRecord(staged);
    std::vector<fs::path> place = FilesToPlace(staged, site, order, digests, record, settings.force);
    // Files published before and gone since leave the record; the rest stay in it, whatever wrote them.
    std::vector<fs::path> gone;
    for (const auto& [file, digest] : record.Files()) {
        if (digests.count(file) == 0 && staged.InSite(file).kind == StagedSite::Entry::Kind::Missing) {
            gone.push_back(file);
        }
    }
    for (const fs::path& file : gone) {
        record.Remove(file);
    }
    for (const auto& [file, digest] : digests) {
        record.Set(file, digest);
    }
    staged.Write(PublishRecord::kFileName, record.Text());
    place.push_back(PublishRecord::kFileName);
    staged.Commit(place);

    published.head = site / pages.front().name;
    if (pages.size() > 1) {
        published.body = site / pages.back().name;
    }
    published.problems = std::move(parts.problems);
    published.problems.insert(published.problems.end(), linked.problems.begin(), linked.problems.end());
    return published;
}

} // namespace

Published PublishPage(sdk::ExtensionInterface& object, const fs::path& folder, const FontFolders& fonts,
                      const PublishSettings& settings)
{
    PageParts parts = MakeParts(object, fonts, settings, "./index.html");
    std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
    page += std::string(kGeneratorMark) + "\r\n<title>Corvane Menu</title>\r\n";
    page += parts.links;
    page += "<style>\r\n" + parts.plan.fontFaces + kSampleStyle + parts.styleSheet +
            "</style>\r\n</head>\r\n<body>\r\n";
    page += parts.markup + kSampleContent + "</body>\r\n</html>\r\n";
    Published published = WriteSite(object, folder, parts, {{"index.html", std::move(page)}}, settings);
    // Only a snippet lists what lies beside its parts; a page refers to it itself.
    published.copied.clear();
    return published;
}

Published PublishSnippet(sdk::ExtensionInterface& object, const fs::path& folder, const FontFolders& fonts,
                         const PublishSettings& settings)
{
    PageParts parts = MakeParts(object, fonts, settings, settings.page);
    const AddressFrame frame{settings.page, settings.base};
    std::string head = AddressesFor(
        parts.links + "<style>\r\n" + parts.plan.fontFaces + parts.styleSheet + "</style>\r\n", frame);
    std::string body = AddressesFor(parts.markup, frame);
    return WriteSite(object, folder, parts, {{"head.html", std::move(head)}, {"body.html", std::move(body)}},
                     settings);
}

PublishSettings SettingsFor(const Session& session)
{
    const Options& options = session.GetOptions();
    PublishSettings settings;
    settings.id = session.Id();
    settings.publishFolders = options.publishFolders.value_or(DefaultPublishFolders());
    settings.siteStructure = session.SiteStructureText();
    settings.force = options.force;
    settings.page = options.page;
    settings.menu = session.StoredState();
    settings.makeObject = [&session](const ProjectState& state) { return session.NewObject(state); };
    settings.base = options.base ? SiteBase(*options.base) : std::string();
    return settings;
}

} // namespace corvane::host
