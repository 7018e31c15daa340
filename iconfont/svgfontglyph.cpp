// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

String CVantrelExtension::GetFontAwesomeSVG(const String&, std::int32_t&, std::int32_t&) { return {}; }
String CVantrelExtension::GetMaterialIconSVG(const String&, std::int32_t&, std::int32_t&) { return {}; }

} // namespace corvane::extension
