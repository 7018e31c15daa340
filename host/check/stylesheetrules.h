#pragma once

#include <cstddef>
#include <functional>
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
    // The at-rules such as @media the rule stands in, which apply only sometimes, outermost first: each
    // as its prelude is written before its block. Empty for a rule that always applies.
    std::vector<std::string> atRules;

    // The value of the last declaration of name, or null.
    const std::string* Value(std::string_view name) const;
    // Whether the selector, or one selector of its list, is the one given.
    bool Selects(std::string_view one) const;
};

// The rules of a style sheet as the module writes it, selectors and values trimmed. Comments are
// dropped; an at-rule with a block (@media, @supports) contributes its rules with its prelude in their
// atRules. Strings are read as a browser reads them, with their backslash escapes; a declaration
// holding a string that a line end cuts short is dropped, as a browser drops it.
std::vector<StyleRule> ReadStyleRules(std::string_view css);

// A style sheet's rules found by the selectors of their lists: a menu of many items has a rule or more
// for each, and looking each item's rules up with a pass over the whole sheet took time in the square of
// the items.
class StyleRuleIndex
{
public:
    explicit StyleRuleIndex(std::vector<StyleRule> rules);
    // The index points into its rules; a copy would point into the original's.
    StyleRuleIndex(const StyleRuleIndex&) = delete;
    StyleRuleIndex& operator=(const StyleRuleIndex&) = delete;

    const std::vector<StyleRule>& Rules() const { return rules_; }

    // Calls visit(rule) for each rule for which rule.Selects(one) holds, in the sheet's order, until
    // visit returns false.
    template <typename Visit> void ForEachSelecting(std::string_view one, Visit&& visit) const
    {
        const std::size_t hash = std::hash<std::string_view>()(one);
        const std::size_t bucket = hash & (starts_.size() - 2);
        for (std::size_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i) {
            const Entry& entry = entries_[i];
            if (entry.hash == hash && entry.selector == one && !visit(*entry.rule)) {
                return;
            }
        }
    }

private:
    struct Entry
    {
        std::size_t hash;
        std::string_view selector;
        const StyleRule* rule;
    };
    std::vector<StyleRule> rules_;
    // Every selector of every rule's list, by the buckets of their hashes, each bucket in the sheet's
    // order: the entries of bucket b are those from starts_[b] to starts_[b + 1]. The number of buckets
    // is a power of two.
    std::vector<Entry> entries_;
    std::vector<std::size_t> starts_;
};

} // namespace corvane::host
