#include "extension/helpers.h"
#include "extension/vantrelextension.h"
#include "iconfont/freetypeoutline.h"
#include "iconfont/glyphcode.h"
#include "iconfont/icontables.h"
#include "iconfont/svgpathwriter.h"
#include "sdk/textcodec.h"

#include <cstdint>

namespace corvane::extension {

namespace {

// Ten units per CSS pixel of the font size; only the whole pixels count, so "9.3" gives 90.
std::int32_t BoxSize(std::int32_t fontSize)
{
    std::int32_t pixels = 0;
    for (char16_t c : PointsToPixels(fontSize)) {
        if (c < u'0' || c > u'9' || pixels > 100000)
            break;
        pixels = pixels * 10 + (c - u'0');
    }
    return pixels * 10;
}

// The glyph of the first map entry named exactly icon (unlike GetIconFontGlyph, case counts), else U+F100.
String MapGlyph(const StringList& map, const String& icon)
{
    for (const String& entry : map) {
        if (ExtractField(entry, 0, u'|') == icon) {
            return iconfont::GlyphFromCode(ExtractField(entry, 1, u'|'));
        }
    }
    return String(1, char16_t{0xF100});
}

} // namespace

String CVantrelExtension::GetIconSVG(const String& icon, const String& className)
{
    const std::int32_t boxSize = BoxSize(fontSize);

    String glyphText;
    String fontFile;
    if (IsFontAwesome(iconFontName)) {
        glyphText = iconfont::FontAwesomeGlyph(icon);
        fontFile = GetFontAwesomeFileName();
    } else {
        if (IsMaterialIcons(iconFontName)) {
            glyphText = iconfont::MaterialIconGlyph(icon);
        } else {
            StringList map;
            GetIconFontMap(iconFontName, map);
            glyphText = MapGlyph(map, icon);
        }
        fontFile = GetIconFontFileName(iconFontName);
    }

    String pathData;
    const char16_t glyph = glyphText.empty() ? u'\0' : glyphText.front();
    if (glyph != u'\0' && !fontFile.empty())
        pathData = iconfont::GlyphPathData(iconfont::LoadGlyphOutline(sdk::ToPath(fontFile), glyph, boxSize),
                                           boxSize);

    const String size = FormatInteger(boxSize);
    String svg;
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

} // namespace corvane::extension
