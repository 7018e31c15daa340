#pragma once

#include <nlohmann/json.hpp>

namespace corvane::host {

// Every row of the table of persisted values as JSON, for tools that follow the table (the documents'
// tables, the comparison of two hosts): "values" (the schema number first, then the stored values in
// archive order), "itemFields" and "options", each row with its name, encoding or kind, range, meaning
// and Style page control, and "maxItemDepth". Defaults are those of the rows; a new menu's are what
// `dump` shows for an empty description.
nlohmann::ordered_json SettingsList();

} // namespace corvane::host
