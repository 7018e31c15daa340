/*
 * Sorts icon fonts into kinds by exact name and derives CSS class names from icon names. The two
 * Is functions ask KindOfIconFont, so the accepted spellings are kept in one place.
 */
#include "iconfont/iconfontnames.h"

#include <algorithm>

namespace corvane::iconfont {

IconFontKind KindOfIconFont(std::u16string_view name)
{
    if (name == u"Font Awesome" || name == u"FontAwesome") {
        return IconFontKind::FontAwesome;
    }
    if (name == u"Material Icons") {
        return IconFontKind::MaterialIcons;
    }
    return IconFontKind::Library;
}

bool IsFontAwesome(std::u16string_view name)
{
    return KindOfIconFont(name) == IconFontKind::FontAwesome;
}

bool IsMaterialIcons(std::u16string_view name)
{
    return KindOfIconFont(name) == IconFontKind::MaterialIcons;
}

std::u16string IconClassName(std::u16string_view icon)
{
    std::u16string result(icon);
    // Replaced one for one, so runs are not merged: "a. b" becomes "a--b".
    std::replace_if(
        result.begin(), result.end(), [](char16_t c) { return c == u' ' || c == u'.'; }, u'-');
    return result;
}

} // namespace corvane::iconfont
