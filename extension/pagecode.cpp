// The page's markup and style sheet, made by codegen/ from the object's settings.
#include "codegen/cssgenerator.h"
#include "codegen/easing.h"
#include "codegen/htmlgenerator.h"
#include "codegen/iconcss.h"
#include "extension/settingsviews.h"
#include "extension/vantrelextension.h"

#include <unordered_map>

namespace corvane::extension {

// The argument is the address of the page being written; the accessible menu marks the link to it.
String CVantrelExtension::GetHtml(const String& pageUrl)
{
    const codegen::StyleSettings style = StyleOf(*this);
    const iconfont::IconFontLibrary library = IconFontsOf(*this);
    // A menu uses a few icons many times over: each icon's element is made once, and the markup of the
    // items views it there.
    std::unordered_map<String, String> iconElements;
    std::vector<codegen::ItemMarkup> markup;
    markup.reserve(items.GetCount());
    for (const CMenuItem& item : items) {
        std::u16string_view icon;
        if (!item.icon.empty()) {
            const auto [found, added] = iconElements.try_emplace(item.icon);
            if (added) {
                found->second = codegen::IconElement(style, library, item.icon);
            }
            icon = found->second;
        }
        markup.push_back({GetRealURL(item.url), item.target, item.text, icon});
    }
    return codegen::GetHtml(style, markup, pageUrl);
}

String CVantrelExtension::GetHeaderHtml()
{
    return {};
}

String CVantrelExtension::GetCSS()
{
    // An empty width basis is stored as the default, as the style sheet has always done.
    if (widthBasis.empty()) {
        widthBasis = u"4.8";
    }
    return codegen::GetCSS(StyleOf(*this), items, IconFontsOf(*this));
}

String CVantrelExtension::GetIconCSS(const StringList& icons, std::int32_t points, std::int32_t)
{
    return codegen::GetIconCSS(StyleOf(*this), IconFontsOf(*this), icons, points);
}

String CVantrelExtension::GetEasing()
{
    return codegen::GetEasing(easing);
}

} // namespace corvane::extension
