// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

String CVantrelExtension::GetIconFontFileName(const String&) { return {}; }
String CVantrelExtension::GetFamilyName(const String& name) { return name; }
String CVantrelExtension::GetFontAwesomeFileName() { return {}; }

} // namespace corvane::extension
