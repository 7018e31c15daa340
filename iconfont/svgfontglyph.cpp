#include "extension/vantrelextension.h"
#include "iconfont/caselessequal.h"
#include "iconfont/glyphcode.h"
#include "iconfont/icontables.h"
#include "iconfont/xmldocument.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace corvane::extension {

namespace {

using GlyphTest = std::function<bool(iconfont::XmlDocument&, iconfont::XmlNode*)>;

iconfont::XmlNode* FirstChildNamed(iconfont::XmlDocument& document, iconfont::XmlNode* parent,
                                   std::u16string_view name)
{
    for (iconfont::XmlNode* child = document.FirstChild(parent); child; child = document.NextChild(parent)) {
        if (child->name == name) {
            return child;
        }
    }
    return nullptr;
}

// The "d" of the first glyph of the first font of the first "defs" that passes the test. The font's
// default advance, and the em size of a "font-face" met before that glyph, go to the out-parameters.
String FindGlyphPath(iconfont::XmlDocument& document, const GlyphTest& isWanted, std::int32_t& unitsPerEm,
                     std::int32_t& advanceWidth)
{
    iconfont::XmlNode* defs = FirstChildNamed(document, document.GetRoot(), u"defs");
    iconfont::XmlNode* font = defs ? FirstChildNamed(document, defs, u"font") : nullptr;
    if (!font) {
        return {};
    }
    advanceWidth = iconfont::ReadLeadingInteger(document.GetAttribute(font, u"horiz-adv-x"), 10);
    for (iconfont::XmlNode* child = document.FirstChild(font); child; child = document.NextChild(font)) {
        if (child->name == u"font-face") {
            unitsPerEm = iconfont::ReadLeadingInteger(document.GetAttribute(child, u"units-per-em"), 10);
        } else if (child->name == u"glyph" && isWanted(document, child)) {
            return document.GetAttribute(child, u"d");
        }
    }
    return {};
}

template <std::size_t N>
bool InTable(const std::array<iconfont::IconTableRow, N>& table, const String& name, std::uint32_t& codePoint)
{
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const iconfont::IconTableRow& r) { return r.name == name; });
    if (row == table.end()) {
        return false;
    }
    codePoint = row->codePoint;
    return true;
}

} // namespace

String CVantrelExtension::GetFontAwesomeSVG(const String& name, std::int32_t& unitsPerEm,
                                            std::int32_t& advanceWidth)
{
    std::uint32_t codePoint = 0;
    if (!InTable(iconfont::FontAwesomeIcons, name, codePoint)) {
        return {};
    }
    // The Font Awesome file writes each glyph's character as a hexadecimal reference ("&#xf000;"),
    // compared as written; every table code point has four digits.
    String key = u"&#x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        key.push_back(u"0123456789abcdef"[(codePoint >> shift) & 0xf]);
    }
    key.push_back(u';');
    iconfont::XmlDocument document;
    document.LoadFile(sdk::ToPath(fontAwesomeFolder + u"fontawesome-webfont.svg"));
    return FindGlyphPath(
        document,
        [&](iconfont::XmlDocument& doc, iconfont::XmlNode* glyph) {
            return doc.GetAttribute(glyph, u"unicode") == key;
        },
        unitsPerEm, advanceWidth);
}

String CVantrelExtension::GetMaterialIconSVG(const String& name, std::int32_t& unitsPerEm,
                                             std::int32_t& advanceWidth)
{
    std::uint32_t codePoint = 0;
    if (!InTable(iconfont::MaterialIcons, name, codePoint)) {
        return {};
    }
    iconfont::XmlDocument document;
    document.LoadFile(sdk::ToPath(fontLibraryFolder + u"Material Icons/MaterialIcons-Regular.svg"));
    return FindGlyphPath(
        document,
        [&](iconfont::XmlDocument& doc, iconfont::XmlNode* glyph) {
            String glyphName = doc.GetAttribute(glyph, u"glyph-name");
            std::replace(glyphName.begin(), glyphName.end(), u'_', u' ');
            return iconfont::CaselessEqual(glyphName, name);
        },
        unitsPerEm, advanceWidth);
}

} // namespace corvane::extension
