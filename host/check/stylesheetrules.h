#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::host {

// One rule of a style sheet as the module writes it: the selector and its declarations in order.
struct StyleRule
{
    std::string selector;
    std::vector<std::pair<std::string, std::string>> declarations;
    // Inside an at-rule such as @media, which applies only sometimes.
    bool conditional = false;

    // The value of the last declaration of name, or null.
    const std::string* Value(std::string_view name) const;
};

// The rules of a style sheet as the module writes it, selectors and values trimmed. Comments are
// dropped; an at-rule with a block (@media, @supports) contributes its rules marked conditional. Quotes
// are honoured, backslash escapes are not.
std::vector<StyleRule> ReadStyleRules(std::string_view css);

} // namespace corvane::host
