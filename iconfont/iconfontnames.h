#pragma once

#include <string>
#include <string_view>

// What the name of an icon font, and the name of an icon, tell about it.
namespace corvane::iconfont {

// The icon fonts whose icons come from the built-in tables, and every other font of the library.
enum class IconFontKind
{
    FontAwesome,
    MaterialIcons,
    Library,
};

// Font Awesome for exactly "Font Awesome" or "FontAwesome", Material Icons for exactly "Material Icons"
// (case counts), every other name a library font. The icon map alone has a stricter rule of its own.
IconFontKind KindOfIconFont(std::u16string_view name);
// KindOfIconFont is FontAwesome.
bool IsFontAwesome(std::u16string_view name);
// KindOfIconFont is MaterialIcons.
bool IsMaterialIcons(std::u16string_view name);

// The CSS class of an icon: spaces and full stops replaced by hyphens.
std::u16string IconClassName(std::u16string_view icon);

} // namespace corvane::iconfont
