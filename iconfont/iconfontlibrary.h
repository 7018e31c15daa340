#pragma once

#include "iconfont/freetypeoutline.h"
#include "iconfont/mapfilecache.h"
#include "sdk/archive.h"
#include "sdk/types.h"

// The icon font library: where the icon fonts' files are, and what is remembered about their glyphs.
namespace corvane::iconfont {

// What is kept of the library's files between calls, each only while it provably stays the same.
struct IconFontFiles
{
    // The map file of a library font read last.
    MapFileCache maps;
    // The font file traced last.
    GlyphOutliner outlines;
};

// The folders and the glyph cache every icon font operation works on. It refers to its owner's values
// (a menu object's, a control's) and must not outlive them.
struct IconFontLibrary
{
    // The host's icon font library, one sub-folder per icon font; ends with a separator.
    const sdk::String& libraryFolder;
    // The folder of the Font Awesome font files; ends with a separator.
    const sdk::String& fontAwesomeFolder;
    // Glyph look-ups made so far, "font|icon" to glyph text; it only grows.
    sdk::StringMap& glyphCache;
    // Its owner's files kept between calls.
    IconFontFiles& files;
};

// The first ".ttf" file (not a folder) in the font's sub-folder of the library, or empty.
sdk::String GetIconFontFileName(const IconFontLibrary& library, const sdk::String& name);
// The Font Awesome font file in the Font Awesome folder.
sdk::String GetFontAwesomeFileName(const IconFontLibrary& library);
// The family name a page names the font by: the known family of a known font, else the family its
// font file declares, else the name itself.
sdk::String GetFamilyName(const IconFontLibrary& library, const sdk::String& name);

} // namespace corvane::iconfont
