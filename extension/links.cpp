/*
 * Numbers the menu's items in the order of one tree walk, so that links can be read and replaced
 * by index, and turns file links into relative page addresses. Reading and writing share one
 * look-up, so an index names the same item in both while the tree is unchanged.
 */
#include "extension/vantrelextension.h"

#include "sdk/itemtree.h"
#include "text/fields.h"

#include <string_view>

namespace corvane::extension {

namespace {

constexpr std::u16string_view kFileScheme = u"file://";

} // namespace

std::int32_t CVantrelExtension::GetURLCount()
{
    return sdk::CountItems(items);
}

std::int32_t CVantrelExtension::GetURLCountMenu(const CMenuItem& item)
{
    return sdk::CountItems(item.children);
}

CMenuItem* CVantrelExtension::GetMenuItem(std::int32_t index, std::int32_t& counter, CMenuItem* parent)
{
    CMenuItem* found = nullptr;
    sdk::WalkItems(parent != nullptr ? parent->children : items, [&](CMenuItem& item, const sdk::ItemPlace&) {
        // Counts before comparing, so a counter starting at -1 gives the first visited item index
        // 0; a negative or too large index finds nothing.
        found = ++counter == index ? &item : nullptr;
        return found == nullptr;
    });
    return found;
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
    // The same look-up picks the folder when the file is copied, so link and copy agree.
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
