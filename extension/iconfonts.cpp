// The icon font operations, answered by iconfont/ over the object's folders and glyph cache.
#include "extension/settingsviews.h"
#include "extension/vantrelextension.h"
#include "iconfont/iconmap.h"
#include "iconfont/iconsvg.h"
#include "iconfont/svgfontglyph.h"

namespace corvane::extension {

// The library view is built anew through IconFontsOf on each call, so folders given later to
// SetFontLibraryFolder count from the next call on. IconFontsOf takes a non-const object, so these
// methods cannot be const as written.
String CVantrelExtension::GetIconFontFileName(const String& name)
{
    return iconfont::GetIconFontFileName(IconFontsOf(*this), name);
}

String CVantrelExtension::GetFamilyName(const String& name)
{
    return iconfont::GetFamilyName(IconFontsOf(*this), name);
}

String CVantrelExtension::GetFontAwesomeFileName()
{
    return iconfont::GetFontAwesomeFileName(IconFontsOf(*this));
}

// The list is passed on uncleared, so what becomes of entries already in it is up to
// iconfont::GetIconFontMap.
void CVantrelExtension::GetIconFontMap(const String& iconFont, StringList& list)
{
    iconfont::GetIconFontMap(IconFontsOf(*this), iconFont, list);
}

String CVantrelExtension::GetIconFontGlyph(const String& iconFont, const String& iconName)
{
    return iconfont::GetIconFontGlyph(IconFontsOf(*this), iconFont, iconName);
}

// Unlike GetIconFontGlyph, which is told the font, this takes the stored iconFontName and
// fontSize, so a changed setting shows in the next call.
String CVantrelExtension::GetIconSVG(const String& icon, const String& className)
{
    return iconfont::GetIconSVG(IconFontsOf(*this), iconFontName, fontSize, icon, className);
}

String CVantrelExtension::GetFontAwesomeSVG(const String& name, std::int32_t& unitsPerEm,
                                            std::int32_t& advanceWidth)
{
    return iconfont::GetFontAwesomeSVG(IconFontsOf(*this), name, unitsPerEm, advanceWidth);
}

String CVantrelExtension::GetMaterialIconSVG(const String& name, std::int32_t& unitsPerEm,
                                             std::int32_t& advanceWidth)
{
    return iconfont::GetMaterialIconSVG(IconFontsOf(*this), name, unitsPerEm, advanceWidth);
}

} // namespace corvane::extension
