#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace corvane::host {

// Parses the text of a menu description. A member name given twice in one object is refused, since
// JSON readers disagree on which of the two counts. Throws HostError: "bad JSON: ..." with the reader's
// message, or the member's path ("items[2].text") and "given twice".
nlohmann::ordered_json ParseJsonDescription(const std::string& text);

} // namespace corvane::host
