/*
 * Renders one finding either as a line of plain text or as a JSON object on a single line.
 */
#include "host/check/finding.h"

#include <nlohmann/json.hpp>

namespace corvane::host {

std::string FindingLine(const Finding& finding)
{
    std::string line = finding.subject.empty() ? finding.message : finding.subject + ": " + finding.message;
    if (!finding.fix.empty()) {
        line += "; " + finding.fix;
    }
    return line;
}

std::string FindingJson(const Finding& finding)
{
    // Used for item and fix only: an empty subject stays an empty string, not null.
    const auto textOrNull = [](const std::string& text) {
        return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
    };
    // The ordered type writes keys in the order they are added here; the plain one would sort them
    // by name.
    nlohmann::ordered_json json;
    json["item"] = textOrNull(finding.item);
    json["subject"] = finding.subject;
    json["rule"] = finding.rule;
    json["message"] = finding.message;
    json["fix"] = textOrNull(finding.fix);
    // Item texts are the user's: bytes that are not UTF-8 are replaced rather than refused.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace corvane::host
