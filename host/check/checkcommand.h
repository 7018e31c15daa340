#pragma once

#include <string>
#include <vector>

namespace corvane::host {

class Session;

// check: lints the menu as it would be published and prints one line per finding (see CheckMenu).
// Throws ReportedProblems(kExitFindings) when it printed any, HostError when it cannot check.
void RunCheck(Session& session, const std::vector<std::string>& arguments);

// What check says of the items whose icons the icon font in use lacks, one line each, so that publish
// and snippet can say it too.
std::vector<std::string> IconWarnings(const Session& session);

} // namespace corvane::host
