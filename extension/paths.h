#pragma once

#include "sdk/types.h"

#include <cstdint>

// Path helpers of the publishing code.
namespace corvane::extension {

// The text after the last path separator ("\" or "/"), or the whole path.
sdk::String FileNameFromPath(const sdk::String& path);
// Creates every folder along path, outermost first; non-zero when the last creation succeeded. Publishing
// itself walks its folders without following links; this is for callers that only need the folders made.
std::int32_t CreateFolderPath(const sdk::String& path);

} // namespace corvane::extension
