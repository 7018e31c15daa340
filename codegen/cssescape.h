#pragma once

#include <string>
#include <string_view>

// Setting values written into the style sheet in a form that cannot end the declaration, the rule or
// the page's style element they stand in.
namespace corvane::codegen {

// The text as the inside of a double-quoted CSS string: '"' and '\' after a backslash, '<' and the
// control characters as a backslash, the code in lower-case hexadecimal and one space ('<' is "\3c ").
std::u16string CssStringText(std::u16string_view text);

// A font-family value for one family name: the name as it stands when it is one or more CSS
// identifiers separated by single spaces, none of them a CSS-wide keyword or "default" ("Arial",
// "Times New Roman"); otherwise a double-quoted CSS string.
std::u16string CssFontFamily(std::u16string_view name);

// The font-family value of the menu's text: the family of CssFontFamily, then "sans-serif" for a
// machine without that font (a browser's own last resort is often a serif face); a name that is a
// generic family itself ("serif", "monospace") stands alone.
std::u16string CssFontFamilyWithFallback(std::u16string_view name);

// The inside of the content string that shows an icon, from its glyph code in the icon map:
// two to six hexadecimal digits as a CSS escape of that code point, written as they stand ("e190"
// gives "\e190"); one character as itself; any other text as an escape of the code unit that the glyph
// look-up reads from it ("0xE190" gives "\e190"); an empty code as nothing.
std::u16string CssIconContent(std::u16string_view code);

} // namespace corvane::codegen
