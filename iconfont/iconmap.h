#pragma once

#include "iconfont/iconfontlibrary.h"
#include "sdk/types.h"

// Icon maps: for one icon font, every icon as an entry "name|glyph code".
namespace corvane::iconfont {

// Appends the icon map of iconFont to list: the built-in table of exactly "Font Awesome" or exactly
// "Material Icons", the Glyphicons Halflings code points (name compared ignoring case), or the font's
// map file in the library; the keyboard characters when the list is still empty.
void GetIconFontMap(const IconFontLibrary& library, const sdk::String& iconFont, sdk::StringList& list);

// The glyph text of the first map entry named iconName ignoring case, remembered in the library's
// glyph cache; empty (and not remembered) when no entry has the name.
sdk::String GetIconFontGlyph(const IconFontLibrary& library, const sdk::String& iconFont,
                             const sdk::String& iconName);

} // namespace corvane::iconfont
