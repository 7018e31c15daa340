/*
 * Finds the offsets where text can be inserted after a page's head and body start tags, in one
 * forward scan without building a document tree. FindSnippetPlaces moves from one "<" to the next,
 * skips comments, and asks StartTagEnd whether a wanted tag begins there. The offsets refer to the
 * page as passed in, so inserting at the head offset first shifts a later body offset.
 */
#include "host/serve/snippetpages.h"

#include "sdk/asciitext.h"

#include <cctype>

namespace corvane::host {

namespace {

bool IsNameChar(char c)
{
    // The cast matters: isalnum is undefined for a negative char, which UTF-8 bytes can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

// The end of a start tag of name (lower case) that begins at at, just past its ">"; npos when there is
// none there.
std::size_t StartTagEnd(std::string_view page, std::size_t at, std::string_view name)
{
    // The caller must pass an at inside the page, since page[at] is read before any length check.
    if (page[at] != '<' || at + 1 + name.size() > page.size() ||
        sdk::LowerAscii(page.substr(at + 1, name.size())) != name) {
        return std::string_view::npos;
    }
    const std::size_t after = at + 1 + name.size();
    if (after < page.size() && IsNameChar(page[after])) {
        return std::string_view::npos; // <header>, <bodyguard>
    }
    // Attribute values may hold ">" inside quotes.
    char quote = 0;
    // With "<head>" at 0, after is 5 and the result is 6. A quote left open runs to the end and
    // gives npos.
    for (std::size_t i = after; i < page.size(); ++i) {
        const char c = page[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

SnippetPlaces FindSnippetPlaces(std::string_view page)
{
    SnippetPlaces places;
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        if (page.substr(at, 4) == "<!--") {
            const std::size_t close = page.find("-->", at + 4);
            if (close == std::string_view::npos) {
                break;
            }
            // Lands on the comment's ">", so the next find starts just past it.
            at = close + 2;
            continue;
        }
        if (places.head == std::string_view::npos) {
            places.head = StartTagEnd(page, at, "head");
        }
        if (places.body == std::string_view::npos) {
            places.body = StartTagEnd(page, at, "body");
            // A head tag after the body tag is therefore not looked for.
            if (places.body != std::string_view::npos) {
                break;
            }
        }
    }
    return places;
}

} // namespace corvane::host
