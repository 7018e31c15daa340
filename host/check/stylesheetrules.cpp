#include "host/check/stylesheetrules.h"

#include "sdk/asciitext.h"

#include <algorithm>

namespace corvane::host {

namespace {

std::string Trimmed(std::string_view text)
{
    return std::string(sdk::TrimWhiteSpace(text));
}

std::string WithoutComments(std::string_view css)
{
    std::string text;
    text.reserve(css.size());
    std::size_t at = 0;
    while (at < css.size()) {
        const std::size_t start = css.find("/*", at);
        text.append(css.substr(at, start - at));
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = css.find("*/", start + 2);
        at = end == std::string_view::npos ? css.size() : end + 2;
    }
    return text;
}

// Where the string whose quote is at open ends: after its closing quote, or at the line end that cuts it
// short, as a browser reads it; bad tells the second. A backslash escapes the character after it, a
// quote included ("a\"b", as font names are written); an icon whose code is empty leaves a lone backslash
// before the closing quote ("\";), and the line end stops that string, so the rest of the sheet stays.
std::size_t StringEnd(std::string_view text, std::size_t open, bool& bad)
{
    const char quote = text[open];
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // An escaped CR LF continues the string as an escaped LF does.
            i += text.substr(i + 1, 2) == "\r\n" ? 2 : 1;
        } else if (c == quote) {
            bad = false;
            return i + 1;
        } else if (c == '\n' || c == '\r' || c == '\f') {
            bad = true;
            return i;
        }
    }
    bad = true;
    return text.size();
}

// Whether text holds a string that a line end or the text's end cuts short: a browser drops the
// declaration that holds one.
bool HasBadString(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'') {
            bool bad = false;
            i = StringEnd(text, i, bad) - 1;
            if (bad) {
                return true;
            }
        }
    }
    return false;
}

// The first stop at or after from that stands outside strings and parentheses (so that a data URL stays
// whole); npos when none does.
std::size_t FindUnquoted(std::string_view text, std::size_t from, char stop)
{
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            bool bad = false;
            i = StringEnd(text, i, bad) - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == stop && depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Calls visit with each selector of a list, trimmed, in order.
template <typename Visit> void ForEachSelector(std::string_view list, Visit&& visit)
{
    std::size_t start = 0;
    for (std::size_t end = FindUnquoted(list, 0, ','); end != std::string_view::npos;
         end = FindUnquoted(list, start, ',')) {
        visit(sdk::TrimWhiteSpace(list.substr(start, end - start)));
        start = end + 1;
    }
    visit(sdk::TrimWhiteSpace(list.substr(start)));
}

// Declarations split at the semicolons between them.
std::vector<std::pair<std::string, std::string>> ReadDeclarations(std::string_view block)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    const auto add = [&](std::string_view declaration) {
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos && !HasBadString(declaration)) {
            declarations.emplace_back(Trimmed(declaration.substr(0, colon)),
                                      Trimmed(declaration.substr(colon + 1)));
        }
    };
    std::size_t start = 0;
    for (std::size_t end = FindUnquoted(block, 0, ';'); end != std::string_view::npos;
         end = FindUnquoted(block, start, ';')) {
        add(block.substr(start, end - start));
        start = end + 1;
    }
    add(block.substr(start));
    return declarations;
}

} // namespace

const std::string* StyleRule::Value(std::string_view name) const
{
    const std::string* value = nullptr;
    for (const auto& [property, text] : declarations) {
        if (property == name) {
            value = &text;
        }
    }
    return value;
}

bool StyleRule::Selects(std::string_view one) const
{
    bool selects = false;
    ForEachSelector(selector, [&](std::string_view each) { selects = selects || each == one; });
    return selects;
}

std::vector<StyleRule> ReadStyleRules(std::string_view source)
{
    const std::string css = WithoutComments(source);
    std::vector<StyleRule> rules;
    std::vector<std::string> atRules;
    std::size_t at = 0;
    while (at < css.size()) {
        const std::size_t open = css.find_first_of("{}", at);
        if (open == std::string::npos) {
            break;
        }
        if (css[open] == '}') {
            // The end of an at-rule's block.
            if (!atRules.empty()) {
                atRules.pop_back();
            }
            at = open + 1;
            continue;
        }
        const std::string prelude = Trimmed(std::string_view(css).substr(at, open - at));
        if (!prelude.empty() && prelude.front() == '@') {
            atRules.push_back(prelude);
            at = open + 1;
            continue;
        }
        const std::size_t close = std::min(FindUnquoted(css, open + 1, '}'), css.size());
        rules.push_back(
            {prelude, ReadDeclarations(std::string_view(css).substr(open + 1, close - open - 1)), atRules});
        at = close + 1;
    }
    return rules;
}

StyleRuleIndex::StyleRuleIndex(std::vector<StyleRule> rules) : rules_(std::move(rules))
{
    for (const StyleRule& rule : rules_) {
        ForEachSelector(rule.selector, [&](std::string_view each) { entries_.push_back({each, &rule}); });
    }
    const auto order = [](const Entry& a, const Entry& b) {
        return a.selector != b.selector ? a.selector < b.selector : a.rule < b.rule;
    };
    std::sort(entries_.begin(), entries_.end(), order);
    // A list that names a selector twice is still one rule for it.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) {
                                   return a.rule == b.rule && a.selector == b.selector;
                               }),
                   entries_.end());
}

std::span<const StyleRuleIndex::Entry> StyleRuleIndex::Selecting(std::string_view one) const
{
    const auto [first, last] =
        std::equal_range(entries_.begin(), entries_.end(), Entry{one, nullptr},
                         [](const Entry& a, const Entry& b) { return a.selector < b.selector; });
    return {first, last};
}

} // namespace corvane::host
