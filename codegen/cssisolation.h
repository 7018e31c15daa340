#pragma once

#include "codegen/codewriter.h"
#include "codegen/stylesettings.h"

// The isolated menu: a style sheet that keeps its look in a page whose own rules style the elements the
// menu is made of. The menu's elements are reset first, and every rule of the menu, the reset included,
// is scoped by the nav element's id, which outweighs any page rule made of classes, attributes,
// pseudo-classes and element names alone. A page rule marked important still wins.
namespace corvane::codegen {

// Before block 1: the nav element back to initial values (the page's inherited text settings stop
// there), its descendants and their generated content back to the browser's own. The icons' generated
// content itself belongs to the icon font's rules and is left to them; for Font Awesome, whose classes the
// page's copy of its style sheet defines, the element rule of those classes is restated inside the menu.
void WriteIsolationRules(const StyleSettings& style, CodeWriter& out);

// Puts the menu's id in front of every selector of the style sheet: "#$ID$" joined to a selector that
// starts with the nav element's class, "#$ID$ " before any other. Every selector gains the same weight,
// so the order among the menu's own rules stays as it was.
void ScopeToMenuId(String& css);

} // namespace corvane::codegen
