#pragma once

#include "codegen/stylesettings.h"
#include "iconfont/iconfontlibrary.h"
#include "model/menuitem.h"

namespace corvane::codegen {

// The menu's style sheet: the twelve blocks of the container, items and toggle for the top-level items,
// then the icon rules for their distinct icons. style.widthBasis is read as it stands.
sdk::String GetCSS(const StyleSettings& style, const model::MenuItemList& items,
                   const iconfont::IconFontLibrary& library);

} // namespace corvane::codegen
