#pragma once

#include "codegen/stylesettings.h"
#include "extension/accessibleoption.h"
#include "extension/vantrelextension.h"
#include "iconfont/iconfontlibrary.h"

// The object's settings as the lower layers take them.
namespace corvane::extension {

// The settings the markup and the style sheet are made from.
inline codegen::StyleSettings StyleOf(const CVantrelExtension& object)
{
    codegen::StyleSettings style;
    style.position = object.position;
    style.textColor = object.textColor;
    style.textHoverColor = object.textHoverColor;
    style.backgroundColor = object.backgroundColor;
    style.fontName = object.fontName;
    style.fontSize = object.fontSize;
    style.fontStyle = object.fontStyle;
    style.textAlign = object.textAlign;
    style.widthBasis = object.widthBasis;
    style.zIndex = object.zIndex;
    style.duration = object.duration;
    style.hoverTransition = object.hoverTransition;
    style.iconFontName = object.iconFontName;
    style.inlineSvgIcons = object.inlineSvgIcons;
    const AccessibleOption accessible = ReadAccessibleOption(object.breakpointData);
    style.accessible = accessible.on;
    style.toggleLabel = ToggleLabel(accessible);
    return style;
}

// The object's icon font folders and glyph cache; valid while the object is.
inline iconfont::IconFontLibrary IconFontsOf(CVantrelExtension& object)
{
    return {object.fontLibraryFolder, object.fontAwesomeFolder, object.glyphCache, object.iconFontFiles};
}

} // namespace corvane::extension
