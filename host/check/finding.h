#pragma once

#include <string>
#include <vector>

namespace corvane::host {

// One thing check found, and how to set it right.
struct Finding
{
    // The item's path ("2", "2.1") for a finding about one item; empty for the menu, a setting, a linked
    // file or the site structure.
    std::string item;
    // What the line names first: "item 2 \"Text\"", "zIndex", "toggle", "site structure line 3".
    std::string subject;
    // A fixed name for the kind of finding, for tools that filter them: "contrast", "icon", "address".
    std::string rule;
    std::string message;
    // What to write or do instead; empty where no one change sets it right.
    std::string fix = {};
};

// The finding as one line of text, without a line break: "subject: message; fix".
std::string FindingLine(const Finding& finding);

// The finding as one JSON object on one line: item (null for none), subject, rule, message and fix
// (null for none).
std::string FindingJson(const Finding& finding);

} // namespace corvane::host
