// Placeholder: replaced by the real implementation.
#include "extension/vantrelextension.h"

namespace corvane::extension {

void CVantrelExtension::Draw(sdk::DrawingSurface&, const sdk::Rect&) {}

} // namespace corvane::extension
