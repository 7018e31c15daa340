// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

void CVantrelExtension::GetIconFontMap(const String&, StringList&) {}
String CVantrelExtension::GetIconFontGlyph(const String&, const String&) { return {}; }

} // namespace corvane::extension
