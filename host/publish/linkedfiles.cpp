/*
 * Follows the file links of a menu from its items to the copies in a staging folder.
 * FindLinkedFiles turns each link into a source path and a published path, and the two checks work
 * on that list. CheckLinkedSources looks only at the sources and at names that collide, so it can
 * run before anything is copied. CheckStagedCopies needs the staging folder already filled, since
 * it compares what lies there with the sources. Both group the files through ByPublishedName,
 * which leaves out those that cannot be copied.
 */
#include "host/publish/linkedfiles.h"

#include "host/common/files.h"
#include "host/publish/linkname.h"
#include "sdk/filelink.h"
#include "sdk/itemtree.h"
#include "sdk/publishfolder.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";

// The name becomes the last part of the published path, where "." or ".." would stand for a
// folder, and a zero byte would end the path early in system calls.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string::npos;
}

// The object's look-up of the publish sub-folder for the file written in a link.
sdk::String SubFolderOf(const std::string& written, const sdk::StringList& folders)
{
    const std::optional<sdk::String> extension = sdk::PublishExtension(sdk::FromUtf8(written));
    return extension ? sdk::PublishSubFolder(*extension, folders) : sdk::String();
}

// The sub-folder as a relative path; false when a component climbs out of the site.
bool SubFolderPath(const sdk::String& subFolder, fs::path& path)
{
    const std::optional<std::vector<std::string>> components = sdk::SubFolderComponents(subFolder);
    if (!components) {
        return false;
    }
    // Appends to what the caller passed in, so path must start empty; with no components it stays
    // empty and the file lands directly in the publish folder.
    for (const std::string& component : *components) {
        path /= component;
    }
    return true;
}

std::string Describe(const LinkedFile& file)
{
    return LinkName(file.link, file.itemText);
}

// Why the source cannot be copied, or an empty text when it can.
std::string SourceProblem(const fs::path& source)
{
    struct stat status
    {
    };
    // stat follows symbolic links, so a link to a regular file counts as that file, and one whose
    // target is gone is reported as not existing.
    if (::stat(source.c_str(), &status) != 0) {
        return errno == ENOENT ? "does not exist" : std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return "is a folder, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "is not a regular file";
    }
    // Opening the file tests the real permission instead of working it out from mode bits.
    // O_NONBLOCK keeps the call from hanging should the path have become a pipe since the stat.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    ::close(fd);
    return {};
}

bool SameContent(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // A failed size query returns the largest value, which differs from a real size; when both
    // fail the values match, and the error code decides.
    if (!fs::is_regular_file(b, error) || fs::file_size(a, error) != fs::file_size(b, error) || error) {
        return false;
    }
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    char one[1 << 14];
    char two[1 << 14];
    while (first && second) {
        first.read(one, sizeof one);
        second.read(two, sizeof two);
        // A short last read sets the end and fail flags but still leaves its bytes to compare: a
        // file of 20000 bytes gives 16384, then 3616, and the loop ends after that comparison.
        if (first.gcount() != second.gcount() || std::memcmp(one, two, std::size_t(first.gcount())) != 0) {
            return false;
        }
    }
    return !first.bad() && !second.bad() && first.eof() && second.eof();
}

// The files that can be copied, grouped by the published name they land on, in link order.
std::vector<std::vector<const LinkedFile*>> ByPublishedName(const std::vector<LinkedFile>& files)
{
    // The groups hold pointers into files, so that vector must stay alive and unchanged while they
    // are in use.
    std::vector<std::vector<const LinkedFile*>> groups;
    std::map<fs::path, std::size_t> groupOf;
    for (const LinkedFile& file : files) {
        if (file.published.empty() || !SourceProblem(file.source).empty()) {
            continue;
        }
        // groups.size() is the index a new group will get. A second file with the same published
        // name finds the earlier index instead, so groups keep the order in which their names
        // first appear.
        const auto [at, added] = groupOf.emplace(file.published, groups.size());
        if (added) {
            groups.emplace_back();
        }
        std::vector<const LinkedFile*>& group = groups[at->second];
        // Two spellings of one path, or a link and its target, are the same source. A group of two
        // or more therefore means different files competing for one name.
        const bool sameSource = std::any_of(group.begin(), group.end(), [&](const LinkedFile* other) {
            std::error_code error;
            return other->source == file.source || fs::equivalent(other->source, file.source, error);
        });
        if (!sameSource) {
            group.push_back(&file);
        }
    }
    return groups;
}

} // namespace

std::vector<LinkedFile> FindLinkedFiles(const std::vector<ProjectItem>& items,
                                        const std::vector<std::string>& table)
{
    std::vector<LinkedFile> files;
    // The object's look-up of the publish sub-folder, over the table as the object holds it.
    sdk::StringList folders;
    folders.reserve(table.size());
    for (const std::string& entry : table) {
        folders.push_back(sdk::FromUtf8(entry));
    }
    sdk::WalkItems(items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        const std::string url = sdk::ToUtf8(item.url);
        const std::size_t scheme = url.find(kFileScheme);
        if (scheme == std::string::npos) {
            return;
        }
        LinkedFile file;
        file.link = place.link;
        file.itemText = sdk::ToUtf8(item.text);
        file.url = url;
        const sdk::LinkedFilePath resolved =
            sdk::ResolveFileLink(std::string_view(url).substr(scheme + kFileScheme.size()));
        file.source = resolved.path;
        fs::path published;
        // When either test fails, published stays empty. The link is still listed, so that
        // CheckLinkedSources can report it.
        if (IsPlainName(resolved.name) && SubFolderPath(SubFolderOf(resolved.written, folders), published)) {
            file.published = published / resolved.name;
        }
        files.push_back(std::move(file));
    });
    return files;
}

std::vector<std::string> CheckLinkedSources(const std::vector<LinkedFile>& files)
{
    std::vector<std::string> problems;
    for (const LinkedFile& file : files) {
        if (file.published.empty()) {
            // An empty published path has two causes; the last part of the source path tells which
            // message fits.
            problems.push_back(Describe(file) + ": " + file.url +
                               (IsPlainName(file.source.filename().string())
                                    ? " would be published outside the site by the publish folder table"
                                    : " names no file"));
        } else if (const std::string problem = SourceProblem(file.source); !problem.empty()) {
            problems.push_back(Describe(file) + ": " + file.source.string() + " " + problem);
        }
    }
    for (const auto& group : ByPublishedName(files)) {
        if (group.size() < 2) {
            continue;
        }
        std::string links;
        std::string sources;
        for (std::size_t i = 0; i < group.size(); ++i) {
            // Joins the names as a sentence would: three files read "A, B and C", two read "A and
            // B".
            const char* separator = i == 0 ? "" : i + 1 == group.size() ? " and " : ", ";
            links += separator + Describe(*group[i]);
            sources += separator + group[i]->source.string();
        }
        problems.push_back(links + " publish different files under the one name " +
                           group.front()->published.string() + " (" + sources + "); the site keeps " +
                           group.back()->source.string());
    }
    return problems;
}

StagedCopies CheckStagedCopies(const std::vector<LinkedFile>& files, const fs::path& staging,
                               const fs::path& site)
{
    StagedCopies copies;
    for (const auto& group : ByPublishedName(files)) {
        // Copies run in link order, so the last file of a name is the one that should be there.
        const LinkedFile& file = *group.back();
        // The place in the site is checked first, and its problem is the one reported; the
        // contents are compared only when the copy could move there.
        std::string problem = DestinationProblem(site, file.published);
        if (problem.empty() && !SameContent(file.source, staging / file.published)) {
            problem = "the copy failed";
        }
        if (problem.empty()) {
            copies.ready.push_back(file.published);
        } else {
            copies.problems.push_back(Describe(file) + ": " + file.source.string() +
                                      " did not reach the site as " + file.published.string() + ": " +
                                      problem);
        }
    }
    return copies;
}

} // namespace corvane::host
