#include "codegen/codewriter.h"
#include "extension/helpers.h"
#include "extension/vantrelextension.h"

#include <unordered_map>

namespace corvane::extension {

namespace {

// The code text of every icon name: the second fields of all map entries with that first field,
// in map order.
std::unordered_map<String, String> IndexIconMap(const StringList& map)
{
    std::unordered_map<String, String> codes;
    codes.reserve(map.size());
    for (const String& entry : map) {
        codes[ExtractField(entry, 0, u'|')] += ExtractField(entry, 1, u'|');
    }
    return codes;
}

} // namespace

String CVantrelExtension::GetIconCSS(const StringList& icons, std::int32_t points, std::int32_t)
{
    String css;
    if (icons.empty()) {
        return css;
    }
    codegen::CodeWriter out(css);
    const String pixels = PointsToPixels(points);

    if (inlineSvgIcons) {
        out.Line(".$ID$-icon");
        out.Line("{");
        out.Line("   fill: ", ColorToHex(textColor), ";");
        out.Line("   font-size: 0;");
        out.Line("   margin-right: 0.5em;");
        out.Line("   overflow: visible;");
        out.Line("   width: ", pixels, "px;");
        out.Line("   height: ", pixels, "px;");
        out.Line("   line-height: ", pixels, "px;");
        out.Line("   vertical-align: middle;");
        out.Line("}");
        out.Line(".$ID$ a:hover .$ID$-icon");
        out.Line("{");
        out.Line("   fill: ", ColorToHex(textHoverColor), ";");
        out.Line("}");
        // For an element marked "active" under the menu; the menu's own markup never sets that class.
        out.Line(".$ID$ > .active .$ID$-icon");
        out.Line("{");
        out.Line("   fill: ", ColorToHex(textHoverColor), ";");
        out.Line("}");
        return css;
    }

    out.Line(".$ID$ i");
    out.Line("{");
    out.Line("   font-size: ", pixels, "px;");
    out.Line("   margin-right: 0.5em;");
    out.Line("   text-align: center;");
    out.Line("   vertical-align: middle;");
    out.Line("   width: ", static_cast<std::int64_t>(codegen::LeadingInteger(pixels)) + 2, "px;");
    out.Line("}");

    // The page includes the Font Awesome style sheet for its "fa" classes.
    if (IsFontAwesome(iconFontName)) {
        return css;
    }

    out.Line(".$ID$ i");
    out.Line("{");
    out.Line("   position: relative;");
    out.Line("   left: 0;");
    out.Line("   top: 0;");
    out.Line("   display: inline-block;");
    out.Line("   font-family: \"", iconFontName, "\";");
    out.Line("   font-style: normal;");
    out.Line("   font-weight: normal;");
    out.Line("   line-height: 1;");
    out.Line("}");

    // One map, indexed once: the same answers as a fresh map and a scan for every icon, in linear time.
    StringList map;
    GetIconFontMap(iconFontName, map);
    const std::unordered_map<String, String> codes = IndexIconMap(map);
    for (const String& icon : icons) {
        const auto found = codes.find(icon);
        out.Line(".$ID$ .", IconClassName(icon), ":before");
        out.Line("{");
        out.Line("   content: \"\\", found == codes.end() ? String() : found->second, "\";");
        out.Line("}");
    }
    return css;
}

} // namespace corvane::extension
