#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// Text for HTML character data or a double-quoted attribute value: & " < and > as references.
std::string EscapeHtml(std::string_view text);

} // namespace corvane::host
