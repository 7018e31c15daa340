#include "host/serve/snippetpages.h"

#include "sdk/asciitext.h"

#include <cctype>

namespace corvane::host {

namespace {

// Whether an address leads somewhere relative to the page's folder.
bool IsRelative(std::string_view address)
{
    if (address.empty() || address.front() == '/' || address.front() == '#' || address.front() == '?') {
        return false;
    }
    // A scheme: letters, digits, "+", "-" and "." before the first ":", and no "/", "?" or "#" before it.
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(address.front())) == 0) {
        return true;
    }
    for (const char c : address.substr(0, colon)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
            return true;
        }
    }
    return false;
}

std::string RootRelative(std::string_view address)
{
    while (address.substr(0, 2) == "./") {
        address.remove_prefix(2);
    }
    return "/" + std::string(address);
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

// The end of a start tag of name (lower case) that begins at at, just past its ">"; npos when there is
// none there.
std::size_t StartTagEnd(std::string_view page, std::size_t at, std::string_view name)
{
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

std::string RootRelativeAddresses(std::string_view code)
{
    std::string result;
    result.reserve(code.size() + 64);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        std::size_t start = std::string_view::npos;
        std::size_t end = std::string_view::npos;
        const auto quotedFrom = [&](std::size_t at) {
            if (at < code.size() && (code[at] == '"' || code[at] == '\'')) {
                start = at + 1;
                end = code.find(code[at], start);
            }
        };
        const bool attribute = i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1])) != 0;
        if (attribute && sdk::LowerAscii(code.substr(i, 5)) == "href=") {
            quotedFrom(i + 5);
        } else if (attribute && sdk::LowerAscii(code.substr(i, 4)) == "src=") {
            quotedFrom(i + 4);
        } else if (sdk::LowerAscii(code.substr(i, 4)) == "url(") {
            std::size_t at = i + 4;
            while (at < code.size() && code[at] == ' ') {
                ++at;
            }
            quotedFrom(at);
            if (start == std::string_view::npos) {
                start = at;
                end = code.find(')', start);
            }
        }
        if (end == std::string_view::npos) {
            continue;
        }
        const std::string_view address = code.substr(start, end - start);
        if (IsRelative(address)) {
            result.append(code.substr(copied, start - copied));
            result += RootRelative(address);
            copied = end;
        }
        i = end;
    }
    result.append(code.substr(copied));
    return result;
}

SnippetPlaces FindSnippetPlaces(std::string_view page)
{
    SnippetPlaces places;
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        if (page.substr(at, 4) == "<!--") {
            const std::size_t close = page.find("-->", at + 4);
            if (close == std::string_view::npos) {
                break;
            }
            at = close + 2;
            continue;
        }
        if (places.head == std::string_view::npos) {
            places.head = StartTagEnd(page, at, "head");
        }
        if (places.body == std::string_view::npos) {
            places.body = StartTagEnd(page, at, "body");
            if (places.body != std::string_view::npos) {
                break;
            }
        }
    }
    return places;
}

} // namespace corvane::host
