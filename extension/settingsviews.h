#pragma once

#include "codegen/stylesettings.h"
#include "extension/vantrelextension.h"
#include "iconfont/iconfontlibrary.h"
#include "sdk/persistedvalues.h"

// The object's settings as the lower layers take them.
namespace corvane::extension {

// The settings the markup and the style sheet are made from.
inline codegen::StyleSettings StyleOf(const CVantrelExtension& object)
{
    codegen::StyleSettings style;
    sdk::persisted::CopyValues(object, style);
    static_cast<sdk::persisted::Options&>(style) =
        sdk::persisted::WithFallbacks(sdk::persisted::ReadOptions(object.breakpointData));
    return style;
}

// The object's icon font folders and glyph cache; valid while the object is.
inline iconfont::IconFontLibrary IconFontsOf(CVantrelExtension& object)
{
    return {object.fontLibraryFolder, object.fontAwesomeFolder, object.glyphCache, object.iconFontFiles};
}

} // namespace corvane::extension
