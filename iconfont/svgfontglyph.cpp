/*
 * Fetches the path data of one icon from an SVG font file, together with the font's em size and
 * default advance. Both public functions first look the name up in a built-in table, so an unknown
 * name returns empty before any file is loaded. They then load their font's file and share one
 * glyph search, each passing its own test: Font Awesome matches by character, Material Icons by
 * glyph name. The out-parameters keep the caller's values wherever the search doesn't reach the
 * matching element.
 */
#include "iconfont/svgfontglyph.h"

#include "iconfont/icontables.h"
#include "sdk/textcodec.h"
#include "sdk/xmldocument.h"
#include "text/caseless.h"
#include "text/numbers.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace corvane::iconfont {

using sdk::String;

namespace {

using GlyphTest = std::function<bool(const sdk::XmlNode*)>;

const sdk::XmlNode* FirstChildNamed(const sdk::XmlNode* parent, std::u16string_view name)
{
    for (const sdk::XmlNode* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->name == name) {
            return child;
        }
    }
    return nullptr;
}

// The "d" of the first glyph of the first font of the first "defs" that passes the test. The font's
// default advance, and the em size of a "font-face" met before that glyph, go to the out-parameters.
String FindGlyphPath(const sdk::XmlDocument& document, const GlyphTest& isWanted, std::int32_t& unitsPerEm,
                     std::int32_t& advanceWidth)
{
    const sdk::XmlNode* defs = FirstChildNamed(document.GetRoot(), u"defs");
    const sdk::XmlNode* font = defs ? FirstChildNamed(defs, u"font") : nullptr;
    if (!font) {
        return {};
    }
    // Set as soon as the font is found, so it changes even when no glyph passes the test.
    advanceWidth = text::LeadingInteger(document.GetAttribute(font, u"horiz-adv-x"));
    // Document order matters: the walk stops at the wanted glyph, so a "font-face" after it is
    // never read.
    for (const sdk::XmlNode* child = font->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->name == u"font-face") {
            unitsPerEm = text::LeadingInteger(document.GetAttribute(child, u"units-per-em"));
        } else if (child->name == u"glyph" && isWanted(child)) {
            return document.GetAttribute(child, u"d");
        }
    }
    return {};
}

// Names must match exactly, case included; codePoint is left alone when no row matches.
template <std::size_t N>
bool InTable(const std::array<IconTableRow, N>& table, const String& name, std::uint32_t& codePoint)
{
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const IconTableRow& r) { return r.name == name; });
    if (row == table.end()) {
        return false;
    }
    codePoint = row->codePoint;
    return true;
}

} // namespace

String GetFontAwesomeSVG(const IconFontLibrary& library, const String& name, std::int32_t& unitsPerEm,
                         std::int32_t& advanceWidth)
{
    std::uint32_t codePoint = 0;
    if (!InTable(FontAwesomeIcons, name, codePoint)) {
        return {};
    }
    // The Font Awesome file writes each glyph's character as a hexadecimal reference ("&#xf000;"),
    // compared as written; every table code point has four digits.
    String key = u"&#x";
    // Takes four bits at a time from the top: 0xf2b4 gives f, 2, b, 4 and the key "&#xf2b4;". The
    // digits are lower case because the comparison is exact.
    for (int shift = 12; shift >= 0; shift -= 4) {
        key.push_back(u"0123456789abcdef"[(codePoint >> shift) & 0xf]);
    }
    key.push_back(u';');
    sdk::XmlDocument document;
    document.LoadFile(sdk::ToPath(library.fontAwesomeFolder + u"fontawesome-webfont.svg"));
    return FindGlyphPath(
        document,
        [&](const sdk::XmlNode* glyph) { return sdk::XmlDocument::GetAttribute(glyph, u"unicode") == key; },
        unitsPerEm, advanceWidth);
}

String GetMaterialIconSVG(const IconFontLibrary& library, const String& name, std::int32_t& unitsPerEm,
                          std::int32_t& advanceWidth)
{
    std::uint32_t codePoint = 0;
    // The code point is not used further; the look-up only establishes that the name is known.
    if (!InTable(MaterialIcons, name, codePoint)) {
        return {};
    }
    sdk::XmlDocument document;
    document.LoadFile(sdk::ToPath(library.libraryFolder + u"Material Icons/MaterialIcons-Regular.svg"));
    return FindGlyphPath(
        document,
        [&](const sdk::XmlNode* glyph) {
            String glyphName = sdk::XmlDocument::GetAttribute(glyph, u"glyph-name");
            // Table names have spaces where glyph names may have underscores, so "arrow_back" is
            // compared as "arrow back".
            std::replace(glyphName.begin(), glyphName.end(), u'_', u' ');
            return text::CaselessEqual(glyphName, name);
        },
        unitsPerEm, advanceWidth);
}

} // namespace corvane::iconfont
