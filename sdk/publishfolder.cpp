/*
 * Turns a linked file's path into the folder components it is published under: PublishExtension
 * takes the extension, PublishSubFolder looks it up in the table, and SubFolderComponents splits
 * the folder found. The functions share no state. The lookup lower-cases the table entries but not
 * its extension argument, which must therefore already be in lower case, as PublishExtension
 * returns it.
 */
#include "sdk/publishfolder.h"

#include "sdk/asciitext.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <optional>

namespace corvane::sdk {

std::optional<String> PublishExtension(std::u16string_view path)
{
    const std::size_t lastSeparator = path.find_last_of(u"\\/");
    const std::size_t nameStart = lastSeparator == std::u16string_view::npos ? 0 : lastSeparator + 1;
    const std::size_t dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos || dot < nameStart) {
        return std::nullopt;
    }
    // A name ending in a dot, such as "readme.", yields an empty extension rather than nothing.
    String extension = LowerAscii(path.substr(dot));
    std::erase(extension, u'.');
    return extension;
}

String PublishSubFolder(std::u16string_view extension, const StringList& table)
{
    // A later match overrides an earlier one.
    String folder;
    for (const String& entry : table) {
        const String lower = LowerAscii(entry);
        const std::u16string_view text(lower);
        const std::size_t bar = text.find(u'|');
        if (text.substr(0, bar) != extension) {
            continue;
        }
        // A matching entry without "|" names no folder, so it cancels what an earlier match set.
        if (bar == std::u16string_view::npos) {
            folder.clear();
            continue;
        }
        const std::size_t next = text.find(u'|', bar + 1);
        // The folder ends at a second "|", and the rest is ignored: "jpg|img|x" gives "img".
        folder = String(text.substr(bar + 1, next == std::u16string_view::npos ? next : next - bar - 1));
    }
    return folder;
}

std::optional<std::vector<std::string>> SubFolderComponents(std::u16string_view subFolder)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= subFolder.size()) {
        std::size_t end = subFolder.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) {
            end = subFolder.size();
        }
        const std::u16string_view component = subFolder.substr(start, end - start);
        if (component == u"..") {
            return std::nullopt;
        }
        if (!component.empty() && component != u".") {
            components.push_back(ToUtf8(component));
        }
        start = end + 1;
    }
    return components;
}

} // namespace corvane::sdk
