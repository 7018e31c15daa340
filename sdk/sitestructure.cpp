/*
 * Finds the page being edited by walking the site's elements, with names and the attribute value
 * compared through one case-insensitive helper.
 */
#include "sdk/sitestructure.h"

#include "sdk/asciitext.h"

namespace corvane::sdk {

namespace {

// Only text is folded, so lower must already be in lower case: "PAGE" matches u"page", but nothing
// matches u"Page".
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsElement(const XmlNode& node, std::u16string_view name)
{
    return EqualsIgnoringCase(node.name, name);
}

const XmlNode* FindCurrentPage(const XmlDocument& site)
{
    return FindFirstElement(*site.GetRoot(), [](const XmlNode& node) {
        return IsElement(node, u"page") &&
               EqualsIgnoringCase(XmlDocument::GetAttribute(&node, u"current_page"), u"true");
    });
}

} // namespace corvane::sdk
