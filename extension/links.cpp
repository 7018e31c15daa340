#include "extension/vantrelextension.h"

#include "text/fields.h"

#include <string_view>

namespace corvane::extension {

namespace {

constexpr std::u16string_view kFileScheme = u"file://";

} // namespace

std::int32_t CVantrelExtension::GetURLCount()
{
    std::int32_t count = static_cast<std::int32_t>(items.GetCount());
    for (const CMenuItem& item : items) {
        count += GetURLCountMenu(item);
    }
    return count;
}

std::int32_t CVantrelExtension::GetURLCountMenu(const CMenuItem& item)
{
    std::int32_t count = static_cast<std::int32_t>(item.children.GetCount());
    for (const CMenuItem& child : item.children) {
        count += GetURLCountMenu(child);
    }
    return count;
}

// The counter is shared by reference through the recursion, so numbering runs on across levels:
// with A holding B and C, then D, the numbers are 0, 1, 2 and 3. An index outside the tree walks
// it all and gives null.
CMenuItem* CVantrelExtension::GetMenuItem(std::int32_t index, std::int32_t& counter, CMenuItem* parent)
{
    MenuItemList& list = parent != nullptr ? parent->children : items;
    for (CMenuItem& item : list) {
        ++counter;
        if (counter == index) {
            return &item;
        }
        if (CMenuItem* found = GetMenuItem(index, counter, &item)) {
            return found;
        }
    }
    return nullptr;
}

String CVantrelExtension::GetURL(std::int32_t index)
{
    std::int32_t counter = -1;
    const CMenuItem* item = GetMenuItem(index, counter, nullptr);
    return item != nullptr ? item->url : String();
}

void CVantrelExtension::SetURL(std::int32_t index, const String& url)
{
    std::int32_t counter = -1;
    if (CMenuItem* item = GetMenuItem(index, counter, nullptr)) {
        item->url = url;
    }
}

void CVantrelExtension::SetSiteStructure(const String& xml)
{
    siteStructure.Parse(xml);
}

String CVantrelExtension::GetRealURL(const String& url)
{
    const std::size_t scheme = url.find(kFileScheme);
    if (scheme == String::npos) {
        return url;
    }
    // Both separators count here, but never the two slashes of the scheme itself.
    const std::size_t separator = url.find_last_of(u"\\/");
    if (separator == String::npos || separator < scheme + kFileScheme.size()) {
        return url;
    }
    String relative = u"./";
    const String subFolder = GetPublishSubFolder(url);
    if (!subFolder.empty()) {
        relative += subFolder;
        relative += u'/';
    }
    String real = url;
    text::ReplaceAll(real, std::u16string_view(url).substr(scheme, separator - scheme + 1), relative);
    return real;
}

} // namespace corvane::extension
