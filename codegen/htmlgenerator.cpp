// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

String CVantrelExtension::GetHtml(const String&) { return {}; }
String CVantrelExtension::GetHeaderHtml() { return {}; }

} // namespace corvane::extension
