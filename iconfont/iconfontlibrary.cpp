#include "extension/vantrelextension.h"
#include "iconfont/foldersearch.h"
#include "iconfont/icontables.h"
#include "iconfont/textfile.h"
#include "sdk/textcodec.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>

namespace corvane::extension {

namespace {

// The family name (name ID 1) of the file's first face, as Windows records it in UTF-16 big-endian,
// preferring US English; FreeType's own reading of the family for fonts without Windows names.
String ReadFamilyName(const String& fontFile)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {};
    }
    String family;
    FT_Face face = nullptr;
    const auto path = sdk::ToPath(fontFile);
    if (iconfont::IsRegularFile(path) && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        bool english = false;
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        for (FT_UInt i = 0; i < count && !english; ++i) {
            FT_SfntName record;
            if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != TT_NAME_ID_FONT_FAMILY ||
                record.platform_id != TT_PLATFORM_MICROSOFT ||
                (record.encoding_id != TT_MS_ID_UNICODE_CS && record.encoding_id != TT_MS_ID_SYMBOL_CS)) {
                continue;
            }
            String name;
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

String CVantrelExtension::GetIconFontFileName(const String& name)
{
    const String folder = fontLibraryFolder + name + u'/';
    const auto entries = iconfont::FindFolderEntries(folder, u".ttf");
    const auto file = std::find_if(entries.begin(), entries.end(),
                                   [](const iconfont::FolderEntry& entry) { return !entry.isDirectory; });
    return file == entries.end() ? String() : folder + file->name;
}

String CVantrelExtension::GetFontAwesomeFileName()
{
    return fontAwesomeFolder + u"fontawesome-webfont.ttf";
}

String CVantrelExtension::GetFamilyName(const String& name)
{
    for (const iconfont::IconFontFamily& row : iconfont::IconFontFamilies) {
        if (row.libraryName == name) {
            return String(row.familyName);
        }
    }
    const String file = GetIconFontFileName(name);
    if (file.empty()) {
        return name;
    }
    String family = ReadFamilyName(file);
    return family.empty() ? name : family;
}

} // namespace corvane::extension
