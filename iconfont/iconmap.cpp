#include "iconfont/iconmap.h"

#include "iconfont/foldersearch.h"
#include "iconfont/glyphcode.h"
#include "iconfont/icontables.h"
#include "readers/jsonreader.h"
#include "sdk/textcodec.h"
#include "sdk/xmldocument.h"
#include "text/caseless.h"
#include "text/fields.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

namespace corvane::iconfont {

using sdk::String;
using sdk::StringList;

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

template <std::size_t N> void AppendTable(const std::array<IconTableRow, N>& table, StringList& list)
{
    list.reserve(list.size() + N);
    for (const IconTableRow& row : table) {
        list.push_back(Entry(row.name, row.codePoint));
    }
}

// The map file of a library font: its first ".json" file, or, only when the folder has no ".json"
// entry at all, its first ".ijmap" file. Empty when there is none. stable is false when a link took part.
String FindMapFile(const String& folder, bool& stable)
{
    auto entries = FindFolderEntries(folder, u".json");
    if (entries.empty()) {
        entries = FindFolderEntries(folder, u".ijmap");
    }
    const auto file = std::find_if(entries.begin(), entries.end(),
                                   [](const FolderEntry& entry) { return !entry.isDirectory; });
    stable = std::none_of(entries.begin(), file == entries.end() ? file : file + 1,
                          [](const FolderEntry& entry) { return entry.isLink; });
    return file == entries.end() ? String() : folder + file->name;
}

// One entry per name field of every icon: {"icons": {"<code>": {"<field>": "<name>", ...}, ...}}.
void AppendMapFile(const std::filesystem::path& path, StringList& list)
{
    sdk::XmlDocument document;
    if (readers::LoadJsonFile(document, path) != readers::kJsonOk) {
        return;
    }
    const sdk::XmlNode* root = document.GetRoot();
    for (const sdk::XmlNode* icons = root->GetFirstChild(); icons; icons = icons->GetNextSibling()) {
        if (!text::CaselessEqual(icons->name, u"icons")) {
            continue;
        }
        for (const sdk::XmlNode* icon = icons->GetFirstChild(); icon; icon = icon->GetNextSibling()) {
            for (const sdk::XmlNode* field = icon->GetFirstChild(); field; field = field->GetNextSibling()) {
                String entry = document.GetDecodedValue(field);
                entry.reserve(entry.size() + 1 + icon->name.size());
                entry.push_back(u'|');
                entry.append(icon->name);
                list.push_back(std::move(entry));
            }
        }
    }
}

// Whether the map of iconFont comes from a built-in table rather than from the library.
bool HasBuiltInMap(const String& iconFont)
{
    return iconFont == u"Font Awesome" || iconFont == u"Material Icons" ||
           text::CaselessEqual(iconFont, u"glyphicons halflings");
}

void AppendKeyboardCharacters(StringList& list)
{
    for (char16_t c : KeyboardCharacters) {
        list.push_back(String{c, u'|', c});
    }
}

// The entries of the map file of a library font; none when its folder holds no map file. The stamps
// of the folder and of its map file are compared on every call, so that the icon list (GetIconFontMap)
// sees a file added, removed or changed between two calls at once, as when the folder was listed and the
// file parsed on every call. A glyph, once found for a name, is kept in the object's glyph cache for the
// object's life (the cache only grows), so GetIconFontGlyph goes on giving it after the map changes; only
// names not found yet are looked up in the changed map.
const StringList& MapFileEntries(const IconFontLibrary& library, const String& iconFont)
{
    return library.files.maps.Entries(library.libraryFolder + iconFont + u'/', FindMapFile, AppendMapFile);
}

} // namespace

// Exact names here, unlike KindOfIconFont: "FontAwesome" has no table of its own in the map.
void GetIconFontMap(const IconFontLibrary& library, const String& iconFont, StringList& list)
{
    if (iconFont == u"Font Awesome") {
        AppendTable(FontAwesomeIcons, list);
    } else if (iconFont == u"Material Icons") {
        AppendTable(MaterialIcons, list);
    } else if (text::CaselessEqual(iconFont, u"glyphicons halflings")) {
        list.reserve(list.size() + GlyphiconsCodePoints.size());
        for (std::uint16_t codePoint : GlyphiconsCodePoints) {
            String entry;
            AppendHex4(entry, codePoint);
            list.push_back(Entry(entry, codePoint));
        }
    } else {
        const StringList& entries = MapFileEntries(library, iconFont);
        list.insert(list.end(), entries.begin(), entries.end());
    }
    if (list.empty()) {
        AppendKeyboardCharacters(list);
    }
}

String GetIconFontGlyph(const IconFontLibrary& library, const String& iconFont, const String& iconName)
{
    const String key = iconFont + u'|' + iconName;
    if (const auto cached = library.glyphCache.find(key); cached != library.glyphCache.end()) {
        return cached->second;
    }
    // A map file's names are looked up through an index instead of a walk: the icon list asks for every
    // one of them in turn.
    if (!HasBuiltInMap(iconFont)) {
        if (const StringList& entries = MapFileEntries(library, iconFont); !entries.empty()) {
            const std::size_t found = library.files.maps.FindCaseless(iconName);
            if (found == MapFileCache::npos) {
                return {};
            }
            String glyph = GlyphFromCode(text::ExtractField(entries[found], 1, u'|'));
            library.glyphCache.emplace(key, glyph);
            return glyph;
        }
    }
    StringList map;
    if (HasBuiltInMap(iconFont)) {
        GetIconFontMap(library, iconFont, map);
    } else {
        AppendKeyboardCharacters(map);
    }
    for (const String& entry : map) {
        if (text::CaselessEqual(text::ExtractField(entry, 0, u'|'), iconName)) {
            String glyph = GlyphFromCode(text::ExtractField(entry, 1, u'|'));
            library.glyphCache.emplace(key, glyph);
            return glyph;
        }
    }
    return {};
}

} // namespace corvane::iconfont
