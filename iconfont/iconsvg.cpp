/*
 * Builds the SVG markup for one icon. GetIconSVG picks a glyph and a font file by the kind of
 * font, has the shared outliner trace the glyph, and wraps the resulting path data in fixed
 * markup. A missing glyph or font file still yields a complete element, only with an empty path.
 */
#include "iconfont/iconsvg.h"

#include "iconfont/freetypeoutline.h"
#include "iconfont/glyphcode.h"
#include "iconfont/iconfontnames.h"
#include "iconfont/iconmap.h"
#include "iconfont/icontables.h"
#include "iconfont/svgpathwriter.h"
#include "sdk/textcodec.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace corvane::iconfont {

using sdk::String;

namespace {

// Ten units per CSS pixel of the font size; only the whole pixels count, so "9.3" gives 90.
std::int32_t BoxSize(std::int32_t fontSize)
{
    return text::LeadingInteger(text::PointsToPixels(fontSize)) * 10;
}

// The glyph of the first map entry named exactly icon (unlike GetIconFontGlyph, case counts), else U+F100.
String MapGlyph(const sdk::StringList& map, const String& icon)
{
    for (const String& entry : map) {
        if (text::ExtractField(entry, 0, u'|') == icon) {
            return GlyphFromCode(text::ExtractField(entry, 1, u'|'));
        }
    }
    return String(1, char16_t{0xF100});
}

} // namespace

String GetIconSVG(const IconFontLibrary& library, const String& iconFontName, std::int32_t fontSize,
                  const String& icon, const String& className)
{
    const std::int32_t boxSize = BoxSize(fontSize);

    String glyphText;
    String fontFile;
    switch (KindOfIconFont(iconFontName)) {
    case IconFontKind::FontAwesome:
        glyphText = FontAwesomeGlyph(icon);
        fontFile = GetFontAwesomeFileName(library);
        break;
    case IconFontKind::MaterialIcons:
        glyphText = MaterialIconGlyph(icon);
        fontFile = GetIconFontFileName(library, iconFontName);
        break;
    case IconFontKind::Library: {
        sdk::StringList map;
        // The map must start out empty: GetIconFontMap adds the keyboard characters only to an
        // empty list, which is what a font without a map file gets.
        GetIconFontMap(library, iconFontName, map);
        glyphText = MapGlyph(map, icon);
        fontFile = GetIconFontFileName(library, iconFontName);
        break;
    }
    }

    String pathData;
    // Zero stands for no glyph. It comes from an unknown Font Awesome name, and also from a map
    // code that reads as 0, such as "zz".
    const char16_t glyph = glyphText.empty() ? u'\0' : glyphText.front();
    // The em size equals the side of the view box, so the outline is already in view box units and
    // needs no scaling.
    if (glyph != u'\0' && !fontFile.empty())
        pathData = GlyphPathData(library.files.outlines.Load(sdk::ToPath(fontFile), glyph, boxSize), boxSize);

    const String size = text::FormatInteger(boxSize);
    String svg;
    // The fixed markup takes 144 characters, which leaves 16 for the two copies of size.
    svg.reserve(pathData.size() + className.size() + 160);
    svg += u"<svg class=\"";
    svg += className;
    svg += u"\" viewBox=\"0 0 ";
    svg += size;
    svg += u' ';
    svg += size;
    svg += u"\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\">\r\n";
    svg += u"   <g transform=\"scale(1)\">\r\n";
    svg += u"   <path d=\"";
    svg += pathData;
    svg += u"\"/>\r\n";
    svg += u"   </g>\r\n";
    svg += u"</svg>\r\n";
    return svg;
}

} // namespace corvane::iconfont
