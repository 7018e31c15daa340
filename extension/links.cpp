// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

std::int32_t CVantrelExtension::GetURLCount() { return 0; }
String CVantrelExtension::GetURL(std::int32_t) { return {}; }
void CVantrelExtension::SetURL(std::int32_t, const String&) {}
void CVantrelExtension::SetSiteStructure(const String&) {}
CMenuItem* CVantrelExtension::GetMenuItem(std::int32_t, std::int32_t&, CMenuItem*) { return nullptr; }
std::int32_t CVantrelExtension::GetURLCountMenu(const CMenuItem&) { return 0; }
String CVantrelExtension::GetRealURL(const String& url) { return url; }

} // namespace corvane::extension
