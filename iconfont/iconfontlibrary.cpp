/*
 * Turns an icon font's name into the path of its file and into the family name a page uses for it.
 * The family look-up tries the built-in table first, so a font listed there costs no file access.
 * For other fonts it searches the font's folder and has FreeType read the name records, and it
 * falls back to the given name when either step yields nothing.
 */
#include "iconfont/iconfontlibrary.h"

#include "iconfont/foldersearch.h"
#include "iconfont/icontables.h"
#include "sdk/textcodec.h"
#include "sdk/textfile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>

namespace corvane::iconfont {

namespace {

// The family name (name ID 1) of the file's first face, as Windows records it in UTF-16 big-endian,
// preferring US English; FreeType's own reading of the family for fonts without Windows names.
sdk::String ReadFamilyName(const sdk::String& fontFile)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {};
    }
    sdk::String family;
    FT_Face face = nullptr;
    const auto path = sdk::ToPath(fontFile);
    // Anything but a regular file is turned away before FreeType opens it; family then stays
    // empty.
    if (sdk::IsRegularFile(path) && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        bool english = false;
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        for (FT_UInt i = 0; i < count && !english; ++i) {
            FT_SfntName record;
            if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != TT_NAME_ID_FONT_FAMILY ||
                record.platform_id != TT_PLATFORM_MICROSOFT ||
                (record.encoding_id != TT_MS_ID_UNICODE_CS && record.encoding_id != TT_MS_ID_SYMBOL_CS)) {
                continue;
            }
            sdk::String name;
            // Two bytes make one code unit, high byte first: 0x00 0x41 gives U+0041. The bound at
            // + 1 leaves out an odd last byte.
            for (FT_UInt at = 0; at + 1 < record.string_len; at += 2) {
                name.push_back(static_cast<char16_t>(record.string[at] << 8 | record.string[at + 1]));
            }
            english = record.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES;
            if (family.empty() || english) {
                family = std::move(name);
            }
        }
        if (family.empty() && face->family_name) {
            family = sdk::FromUtf8(face->family_name);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return family;
}

} // namespace

sdk::String GetIconFontFileName(const IconFontLibrary& library, const sdk::String& name)
{
    const sdk::String folder = library.libraryFolder + name + u'/';
    const auto entries = FindFolderEntries(folder, u".ttf");
    // A folder whose own name ends in ".ttf" is passed over.
    const auto file = std::find_if(entries.begin(), entries.end(),
                                   [](const FolderEntry& entry) { return !entry.isDirectory; });
    return file == entries.end() ? sdk::String() : folder + file->name;
}

sdk::String GetFontAwesomeFileName(const IconFontLibrary& library)
{
    return library.fontAwesomeFolder + u"fontawesome-webfont.ttf";
}

sdk::String GetFamilyName(const IconFontLibrary& library, const sdk::String& name)
{
    for (const IconFontFamily& row : IconFontFamilies) {
        if (row.libraryName == name) {
            return sdk::String(row.familyName);
        }
    }
    const sdk::String file = GetIconFontFileName(library, name);
    if (file.empty()) {
        return name;
    }
    sdk::String family = ReadFamilyName(file);
    return family.empty() ? name : family;
}

} // namespace corvane::iconfont
