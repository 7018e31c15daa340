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

// The first stop at or after from that stands outside quotes and parentheses (so that a data URL stays
// whole); npos when none does. A backslash escapes nothing here: the module writes no escaped quote, but
// an icon whose code is empty leaves a lone backslash before the closing quote ("\"), which must not take
// the rest of the sheet with it.
std::size_t FindUnquoted(std::string_view text, std::size_t from, char stop)
{
    char quote = 0;
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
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

// Declarations split at the semicolons between them.
std::vector<std::pair<std::string, std::string>> ReadDeclarations(std::string_view block)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    const auto add = [&](std::string_view declaration) {
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos) {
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

std::vector<StyleRule> ReadStyleRules(std::string_view source)
{
    const std::string css = WithoutComments(source);
    std::vector<StyleRule> rules;
    int atRuleDepth = 0;
    std::size_t at = 0;
    while (at < css.size()) {
        const std::size_t open = css.find_first_of("{}", at);
        if (open == std::string::npos) {
            break;
        }
        if (css[open] == '}') {
            // The end of an at-rule's block.
            atRuleDepth = atRuleDepth > 0 ? atRuleDepth - 1 : 0;
            at = open + 1;
            continue;
        }
        const std::string prelude = Trimmed(std::string_view(css).substr(at, open - at));
        if (!prelude.empty() && prelude.front() == '@') {
            ++atRuleDepth;
            at = open + 1;
            continue;
        }
        const std::size_t close = std::min(FindUnquoted(css, open + 1, '}'), css.size());
        rules.push_back({prelude, ReadDeclarations(std::string_view(css).substr(open + 1, close - open - 1)),
                         atRuleDepth > 0});
        at = close + 1;
    }
    return rules;
}

} // namespace corvane::host
