#pragma once

#include <string_view>

namespace corvane::text {

// Equal after folding the upper-case letters of ASCII and Latin-1 to lower case.
bool CaselessEqual(std::u16string_view a, std::u16string_view b);

} // namespace corvane::text
