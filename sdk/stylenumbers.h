#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The numbers a menu's settings hold as text, read as the style sheet uses them, so that the dialogs
// refuse, and check reports, exactly the texts the page does not get as they stand.
namespace corvane::sdk {

// The whole number text states: an optional sign and decimal digits, white space (IsWhiteSpace) around
// them allowed, within the 32-bit range. Nothing for any other text.
std::optional<std::int32_t> ReadWholeNumber(std::u16string_view text);

// Whether the page gets a z-index text as it stands: empty, for no z-index, or a whole number. The style
// sheet writes the leading integer of any other text as strtol reads it, so "auto" gives 0, "12px" 12
// and "2147483648" 2147483647; a browser's "auto" is what the empty text gives.
bool IsUsableZIndex(std::u16string_view text);

// Whether the page gets a width basis text as it stands: empty, for the default, or a decimal number
// (white space around it, an optional sign, digits with one optional decimal point). The style sheet
// reads any other text's leading number as strtod does, "4,8" as 4.
bool IsUsableWidthBasis(std::u16string_view text);

} // namespace corvane::sdk
