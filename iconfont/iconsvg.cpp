// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

String CVantrelExtension::GetIconSVG(const String&, const String&) { return {}; }

} // namespace corvane::extension
