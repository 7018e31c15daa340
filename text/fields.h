#pragma once

#include "sdk/types.h"

#include <cstdint>
#include <string>
#include <string_view>

// Taking texts apart and putting them together: fields, replacements, lists without repeats.
namespace corvane::text {

// Field index of text split at every separator; empty when there are fewer fields.
std::u16string ExtractField(std::u16string_view text, std::int32_t index, char16_t separator);

// Replaces every non-overlapping occurrence of from, left to right, in one pass; an empty from
// changes nothing.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// Appends text unless an equal entry (case included) exists.
void AddUnique(sdk::StringList& list, const std::u16string& text);

} // namespace corvane::text
