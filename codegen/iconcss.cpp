#include "codegen/iconcss.h"

#include "codegen/codewriter.h"
#include "codegen/cssescape.h"
#include "codegen/menulayout.h"
#include "iconfont/iconfontnames.h"
#include "iconfont/iconmap.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

#include <unordered_map>

namespace corvane::codegen {

using sdk::String;
using sdk::StringList;

namespace {

// The glyph code of every icon name: the second field of the first map entry with that first field, as
// the inline icons take it (a name listed twice would otherwise run two codes together).
std::unordered_map<String, String> IndexIconMap(const StringList& map)
{
    std::unordered_map<String, String> codes;
    codes.reserve(map.size());
    for (const String& entry : map) {
        codes.emplace(text::ExtractField(entry, 0, u'|'), text::ExtractField(entry, 1, u'|'));
    }
    return codes;
}

} // namespace

String GetIconCSS(const StyleSettings& style, const iconfont::IconFontLibrary& library,
                  const StringList& icons, std::int32_t points)
{
    String css;
    if (icons.empty()) {
        return css;
    }
    CodeWriter out(css);
    const String pixels = text::PointsToPixels(points);

    if (style.inlineSvgIcons) {
        out.Line(page::kIcon);
        out.Line("{");
        out.Line("   fill: ", text::ColorToHex(style.textColor), ";");
        out.Line("   font-size: 0;");
        out.Line("   margin-right: 0.5em;");
        out.Line("   overflow: visible;");
        out.Line("   width: ", pixels, "px;");
        out.Line("   height: ", pixels, "px;");
        out.Line("   line-height: ", pixels, "px;");
        out.Line("   vertical-align: middle;");
        out.Line("}");
        out.Line(page::kTextHoverColour.selector, " ", page::kIcon);
        out.Line("{");
        out.Line("   fill: ", text::ColorToHex(style.textHoverColor), ";");
        out.Line("}");
        // For an element marked "active" under the menu; the menu's own markup never sets that class.
        out.Line(page::kMenu, " > .active ", page::kIcon);
        out.Line("{");
        out.Line("   fill: ", text::ColorToHex(style.textHoverColor), ";");
        out.Line("}");
        return css;
    }

    out.Line(page::kMenu, " i");
    out.Line("{");
    out.Line("   font-size: ", pixels, "px;");
    out.Line("   margin-right: 0.5em;");
    out.Line("   text-align: center;");
    out.Line("   vertical-align: middle;");
    out.Line("   width: ", static_cast<std::int64_t>(text::LeadingInteger(pixels)) + 2, "px;");
    out.Line("}");

    // The page includes the Font Awesome style sheet for its "fa" classes.
    if (iconfont::IsFontAwesome(style.iconFontName)) {
        return css;
    }

    out.Line(page::kMenu, " i");
    out.Line("{");
    out.Line("   position: relative;");
    out.Line("   left: 0;");
    out.Line("   top: 0;");
    out.Line("   display: inline-block;");
    out.Line("   font-family: \"", CssStringText(style.iconFontName), "\";");
    out.Line("   font-style: normal;");
    out.Line("   font-weight: normal;");
    out.Line("   line-height: 1;");
    out.Line("}");

    // One map, indexed once: the same answers as a fresh map and a scan for every icon, in linear time.
    StringList map;
    iconfont::GetIconFontMap(library, style.iconFontName, map);
    const std::unordered_map<String, String> codes = IndexIconMap(map);
    for (const String& icon : icons) {
        const auto found = codes.find(icon);
        out.Line(page::kMenu, " .", iconfont::IconClassName(icon), ":before");
        out.Line("{");
        out.Line("   content: \"", CssIconContent(found == codes.end() ? String() : found->second), "\";");
        out.Line("}");
    }
    return css;
}

} // namespace corvane::codegen
