#pragma once

#include <string>
#include <string_view>

namespace corvane::text {

// Equal after folding the upper-case letters of ASCII and Latin-1 to lower case.
bool CaselessEqual(std::u16string_view a, std::u16string_view b);

// text with those letters folded, so that CaselessEqual(a, b) is FoldCase(a) == FoldCase(b).
std::u16string FoldCase(std::u16string_view text);

} // namespace corvane::text
