#include "host/check/stylesheetrules.h"

#include "sdk/asciitext.h"

#include <algorithm>
#include <array>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The characters that strings and parentheses start and end with: the rest of a long sheet passes with
// one test each.
constexpr auto kMarks = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : {'"', '\'', '(', ')'}) {
        marks[c] = true;
    }
    return marks;
}();

// The first of the characters stops at or after from, or the text's size: sixteen characters at a time,
// as the sheet of a large menu is megabytes between them.
template <std::size_t N> std::size_t FindAny(std::string_view text, std::size_t from, const char (&stops)[N])
{
#if defined(__SSE2__)
    for (; text.size() - from >= 16; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        __m128i hit = _mm_setzero_si128();
        for (const char stop : stops) {
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(stop)));
        }
        if (const int mask = _mm_movemask_epi8(hit); mask != 0) {
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; from < text.size(); ++from) {
        for (const char stop : stops) {
            if (text[from] == stop) {
                return from;
            }
        }
    }
    return text.size();
}

// The first stop at or after from that stands outside strings and parentheses (so that a data URL stays
// whole); npos when none does.
std::size_t FindUnquoted(std::string_view text, std::size_t from, char stop)
{
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (!kMarks[static_cast<unsigned char>(c)] && c != stop) {
            continue;
        }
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

// Reads the declarations of the block that starts at from (after its "{") into declarations, split at
// the semicolons that stand outside strings and parentheses, and returns where the block ends: at the "}"
// outside them, or at the end of the text. One pass over the block does both. A declaration holding a
// string that a line end or the text's end cuts short is dropped, as a browser drops it.
std::size_t ReadBlock(std::string_view text, std::size_t from,
                      std::vector<std::pair<std::string, std::string>>& declarations)
{
    const auto add = [&](std::string_view declaration, bool badString) {
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos && !badString) {
            declarations.emplace_back(Trimmed(declaration.substr(0, colon)),
                                      Trimmed(declaration.substr(colon + 1)));
        }
    };
    std::size_t start = from;
    int depth = 0;
    bool badString = false;
    constexpr char kStops[] = {'"', '\'', '(', ')', ';', '}'};
    std::size_t i = FindAny(text, from, kStops);
    for (; i < text.size(); i = FindAny(text, i + 1, kStops)) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            bool bad = false;
            i = StringEnd(text, i, bad) - 1;
            badString = badString || bad;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ';') {
            add(text.substr(start, i - start), badString);
            start = i + 1;
            badString = false;
        } else if (depth == 0 && c == '}') {
            break;
        }
    }
    add(text.substr(start, i - start), badString);
    return i;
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
    // Most sheets have no comments, and a copy of a large one costs as much as reading it.
    std::string withoutComments;
    std::string_view css = source;
    if (source.find("/*") != std::string_view::npos) {
        withoutComments = WithoutComments(source);
        css = withoutComments;
    }
    std::vector<StyleRule> rules;
    std::vector<std::string> atRules;
    std::vector<std::pair<std::string, std::string>> declarations;
    std::size_t at = 0;
    while (at < css.size()) {
        const std::size_t open = FindAny(css, at, {'{', '}'});
        if (open == css.size()) {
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
        std::string prelude = Trimmed(css.substr(at, open - at));
        if (!prelude.empty() && prelude.front() == '@') {
            atRules.push_back(std::move(prelude));
            at = open + 1;
            continue;
        }
        // Read into one list for all rules and then copied, so that each rule's list is allocated once.
        declarations.clear();
        const std::size_t close = ReadBlock(css, open + 1, declarations);
        rules.push_back(
            {std::move(prelude),
             {std::make_move_iterator(declarations.begin()), std::make_move_iterator(declarations.end())},
             atRules});
        at = close + 1;
    }
    return rules;
}

StyleRuleIndex::StyleRuleIndex(std::vector<StyleRule> rules) : rules_(std::move(rules))
{
    const std::hash<std::string_view> hash;
    std::vector<Entry> inOrder;
    for (const StyleRule& rule : rules_) {
        const auto own = static_cast<std::ptrdiff_t>(inOrder.size());
        ForEachSelector(rule.selector, [&](std::string_view each) {
            // A list that names a selector twice is still one rule for it.
            if (std::none_of(inOrder.begin() + own, inOrder.end(),
                             [&](const Entry& e) { return e.selector == each; })) {
                inOrder.push_back({hash(each), each, &rule});
            }
        });
    }
    std::size_t buckets = 1;
    while (buckets < inOrder.size()) {
        buckets *= 2;
    }
    // Counted, then placed in order: a bucket keeps the order of the sheet.
    starts_.assign(buckets + 1, 0);
    for (const Entry& entry : inOrder) {
        ++starts_[(entry.hash & (buckets - 1)) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        starts_[b + 1] += starts_[b];
    }
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    entries_.resize(inOrder.size());
    for (const Entry& entry : inOrder) {
        entries_[next[entry.hash & (buckets - 1)]++] = entry;
    }
}

} // namespace corvane::host
