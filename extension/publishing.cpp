// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

std::int32_t CVantrelExtension::CopyFiles(const String&, const String&) { return 1; }
void CVantrelExtension::CopyLinkedFiles(const String&, const CMenuItem&) {}
String CVantrelExtension::PrepareImagesFolder(const String&, const String&) { return {}; }

} // namespace corvane::extension
