// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

String CVantrelExtension::GetCSS() { return {}; }
String CVantrelExtension::GetEasing() { return {}; }
String CVantrelExtension::GetIconCSS(const StringList&, std::int32_t, std::int32_t) { return {}; }

} // namespace corvane::extension
