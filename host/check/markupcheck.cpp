#include "host/check/markupcheck.h"

#include "sdk/asciitext.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace corvane::host {

namespace {

constexpr std::string_view kVoidElements[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                              "input", "link", "meta", "param", "source", "track", "wbr"};

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':' || c == '_';
}

MarkupProblem Broken(std::string detail)
{
    return {MarkupProblem::Kind::NotWellFormed, std::move(detail)};
}

// The position after the ">" that ends the tag starting at from; quoted attribute values may hold ">".
// npos when the text ends first.
std::size_t TagEnd(std::string_view text, std::size_t from)
{
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

MarkupProblem CheckMarkup(std::string_view text)
{
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (text.substr(i, 4) == "<!--") {
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) {
                return Broken("a comment is not closed with \"-->\"");
            }
            i = end + 3;
            continue;
        }
        const bool endTag = i + 1 < text.size() && text[i + 1] == '/';
        const std::size_t nameStart = i + (endTag ? 2 : 1);
        if (nameStart >= text.size() || !IsLetter(text[nameStart])) {
            return Broken("a \"<\" starts no tag (write &lt; for the character)");
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < text.size() && IsNameCharacter(text[nameEnd])) {
            ++nameEnd;
        }
        const std::string name = sdk::LowerAscii(text.substr(nameStart, nameEnd - nameStart));
        const std::size_t end = TagEnd(text, nameEnd);
        if (end == std::string_view::npos) {
            return Broken("the tag <" + name + " is not closed with \">\"");
        }
        if (name == "script") {
            return {MarkupProblem::Kind::Script, {}};
        }
        if (endTag) {
            if (open.empty()) {
                return Broken("</" + name + "> closes no element");
            }
            if (open.back() != name) {
                return Broken("<" + open.back() + "> is closed by </" + name + ">");
            }
            open.pop_back();
        } else {
            const bool selfClosed = text[end - 2] == '/';
            const bool isVoid = std::find(std::begin(kVoidElements), std::end(kVoidElements), name) !=
                                std::end(kVoidElements);
            if (!selfClosed && !isVoid) {
                open.push_back(name);
            }
        }
        i = end;
    }
    if (!open.empty()) {
        return Broken("<" + open.back() + "> is not closed");
    }
    return {};
}

} // namespace corvane::host
