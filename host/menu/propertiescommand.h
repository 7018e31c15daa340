#pragma once

#include <string>
#include <vector>

namespace corvane::host {

class Session;

// The "properties" command: shows the module's property sheet over a small host window and, when the
// user's OK changed the menu, writes the project back to --project. Throws HostError without
// --project, with a project that cannot be written back (read-only, say) or without a display to show
// the sheet on, before the sheet opens.
void RunProperties(Session& session, const std::vector<std::string>& arguments);

} // namespace corvane::host
