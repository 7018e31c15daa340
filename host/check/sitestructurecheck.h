#pragma once

#include "host/check/finding.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::host {

// The places where the module's XML reader (sdk/xmldocument.h) reads a site structure text (UTF-8)
// otherwise than XML means it, so that its dialogs and the published menu would miss or misplace pages:
// a value in single quotes or none, a ">" in text, a value or comment that holds ">", a reference in a
// value (the reader decodes none), a line break after an element name, an end tag that closes another
// element, nesting beyond the reader's depth. One finding each, in the order of the text:
// "site structure line N: what; fix".
std::vector<std::string> SiteStructureFindings(std::string_view xml);

// Adds the findings of xml to findings.
void AddSiteStructureFindings(std::string_view xml, std::vector<Finding>& findings);

} // namespace corvane::host
