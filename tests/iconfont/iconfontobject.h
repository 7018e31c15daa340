/*
 * Bundles the settings and caches that the icon font functions work on, so that tests can call
 * them as methods of one object. Each method builds a library value from the current fields
 * through Library() and passes it on with its own arguments. Tests set the public fields directly,
 * and a changed folder or font size takes effect at the next call.
 */
#pragma once

#include "iconfont/iconfontlibrary.h"
#include "iconfont/iconmap.h"
#include "iconfont/iconsvg.h"
#include "iconfont/svgfontglyph.h"

#include <cstdint>

// The icon font settings of a menu object and nothing else, for driving iconfont/ as the object does.
namespace corvane::iconfont::testing {

struct IconFontObject
{
    // Both folders need their closing separator, because file names are appended to them directly.
    sdk::String fontLibraryFolder;
    sdk::String fontAwesomeFolder;
    // Outlives the single calls: glyphs found once are answered from here, even after a folder or
    // map file has changed.
    sdk::StringMap glyphCache;
    IconFontFiles files;
    sdk::String iconFontName = u"Font Awesome";
    std::int32_t fontSize = 12;

    IconFontLibrary Library() { return {fontLibraryFolder, fontAwesomeFolder, glyphCache, files}; }

    sdk::String GetIconFontFileName(const sdk::String& name)
    {
        return iconfont::GetIconFontFileName(Library(), name);
    }
    sdk::String GetFontAwesomeFileName() { return iconfont::GetFontAwesomeFileName(Library()); }
    sdk::String GetFamilyName(const sdk::String& name) { return iconfont::GetFamilyName(Library(), name); }
    void GetIconFontMap(const sdk::String& font, sdk::StringList& list)
    {
        iconfont::GetIconFontMap(Library(), font, list);
    }
    sdk::String GetIconFontGlyph(const sdk::String& font, const sdk::String& icon)
    {
        return iconfont::GetIconFontGlyph(Library(), font, icon);
    }
    sdk::String GetIconSVG(const sdk::String& icon, const sdk::String& className)
    {
        return iconfont::GetIconSVG(Library(), iconFontName, fontSize, icon, className);
    }
    sdk::String GetFontAwesomeSVG(const sdk::String& name, std::int32_t& unitsPerEm,
                                  std::int32_t& advanceWidth)
    {
        return iconfont::GetFontAwesomeSVG(Library(), name, unitsPerEm, advanceWidth);
    }
    sdk::String GetMaterialIconSVG(const sdk::String& name, std::int32_t& unitsPerEm,
                                   std::int32_t& advanceWidth)
    {
        return iconfont::GetMaterialIconSVG(Library(), name, unitsPerEm, advanceWidth);
    }
};

} // namespace corvane::iconfont::testing
