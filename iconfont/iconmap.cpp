#include "extension/helpers.h"
#include "extension/vantrelextension.h"
#include "iconfont/caselessequal.h"
#include "iconfont/foldersearch.h"
#include "iconfont/glyphcode.h"
#include "iconfont/icontables.h"
#include "iconfont/jsonreader.h"
#include "iconfont/xmldocument.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace corvane::extension {

namespace {

// Every printable ASCII character but the space, in keyboard order.
constexpr std::u16string_view KeyboardCharacters =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890`-=[]\\;',./~!@#$%^&*()_+{}|:\"<>?";

// Appends value as "%04x" does.
void AppendHex4(String& text, std::uint32_t value)
{
    int digits = 4;
    while (digits < 8 && (value >> (4 * digits)) != 0) {
        ++digits;
    }
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        text.push_back(u"0123456789abcdef"[(value >> shift) & 0xf]);
    }
}

String Entry(std::u16string_view name, std::uint32_t codePoint)
{
    String entry;
    entry.reserve(name.size() + 9);
    entry.append(name).push_back(u'|');
    AppendHex4(entry, codePoint);
    return entry;
}

template <std::size_t N>
void AppendTable(const std::array<iconfont::IconTableRow, N>& table, StringList& list)
{
    list.reserve(list.size() + N);
    for (const iconfont::IconTableRow& row : table) {
        list.push_back(Entry(row.name, row.codePoint));
    }
}

// The map file of a library font: its first ".json" file, or, only when the folder has no ".json"
// entry at all, its first ".ijmap" file. Empty when there is none.
String FindMapFile(const String& folder)
{
    auto entries = iconfont::FindFolderEntries(folder, u".json");
    if (entries.empty()) {
        entries = iconfont::FindFolderEntries(folder, u".ijmap");
    }
    const auto file = std::find_if(entries.begin(), entries.end(),
                                   [](const iconfont::FolderEntry& entry) { return !entry.isDirectory; });
    return file == entries.end() ? String() : folder + file->name;
}

// One entry per name field of every icon: {"icons": {"<code>": {"<field>": "<name>", ...}, ...}}.
void AppendMapFile(const String& path, StringList& list)
{
    iconfont::XmlDocument document;
    if (iconfont::LoadJsonFile(document, sdk::ToPath(path)) != iconfont::kJsonOk) {
        return;
    }
    iconfont::XmlNode* root = document.GetRoot();
    for (iconfont::XmlNode* icons = document.FirstChild(root); icons; icons = document.NextChild(root)) {
        if (!iconfont::CaselessEqual(icons->name, u"icons")) {
            continue;
        }
        for (iconfont::XmlNode* icon = document.FirstChild(icons); icon; icon = document.NextChild(icons)) {
            for (iconfont::XmlNode* field = document.FirstChild(icon); field;
                 field = document.NextChild(icon)) {
                String entry = document.GetDecodedValue(field);
                entry.reserve(entry.size() + 1 + icon->name.size());
                entry.push_back(u'|');
                entry.append(icon->name);
                list.push_back(std::move(entry));
            }
        }
    }
}

} // namespace

void CVantrelExtension::GetIconFontMap(const String& iconFont, StringList& list)
{
    if (iconFont == u"Font Awesome") {
        AppendTable(iconfont::FontAwesomeIcons, list);
    } else if (iconFont == u"Material Icons") {
        AppendTable(iconfont::MaterialIcons, list);
    } else if (iconfont::CaselessEqual(iconFont, u"glyphicons halflings")) {
        list.reserve(list.size() + iconfont::GlyphiconsCodePoints.size());
        for (std::uint16_t codePoint : iconfont::GlyphiconsCodePoints) {
            String entry;
            AppendHex4(entry, codePoint);
            list.push_back(Entry(entry, codePoint));
        }
    } else if (const String mapFile = FindMapFile(fontLibraryFolder + iconFont + u'/'); !mapFile.empty()) {
        AppendMapFile(mapFile, list);
    }
    if (list.empty()) {
        for (char16_t c : KeyboardCharacters) {
            list.push_back(String{c, u'|', c});
        }
    }
}

String CVantrelExtension::GetIconFontGlyph(const String& iconFont, const String& iconName)
{
    const String key = iconFont + u'|' + iconName;
    if (const auto cached = glyphCache.find(key); cached != glyphCache.end()) {
        return cached->second;
    }
    StringList map;
    GetIconFontMap(iconFont, map);
    for (const String& entry : map) {
        if (iconfont::CaselessEqual(ExtractField(entry, 0, u'|'), iconName)) {
            String glyph = iconfont::GlyphFromCode(ExtractField(entry, 1, u'|'));
            glyphCache.emplace(key, glyph);
            return glyph;
        }
    }
    return {};
}

} // namespace corvane::extension
