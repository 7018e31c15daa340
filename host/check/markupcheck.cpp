#include "host/check/markupcheck.h"

#include "sdk/asciitext.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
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

// Not inlined: the fixed messages then stay whole in the program's data, where the package's spelling
// check reads them, instead of being cut into the immediates of the code that builds them.
[[gnu::noinline]] MarkupProblem Broken(std::string_view detail)
{
    return {MarkupProblem::Kind::NotWellFormed, std::string(detail)};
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

// One attribute of a start tag, its value as written (quotes removed).
struct Attribute
{
    std::string name;
    std::string_view value;
};

// The attributes between the tag's name and its ">" (text[from, end)), as a browser splits them: names up
// to a blank, "/", "=" or ">", values quoted with either quote or running to the next blank.
std::vector<Attribute> ReadAttributes(std::string_view text, std::size_t from, std::size_t end)
{
    std::vector<Attribute> attributes;
    std::size_t i = from;
    const auto skipBlanks = [&] {
        while (i < end && (sdk::IsWhiteSpace(text[i]) || text[i] == '/')) {
            ++i;
        }
    };
    for (skipBlanks(); i < end && text[i] != '>'; skipBlanks()) {
        const std::size_t nameStart = i;
        while (i < end && !sdk::IsWhiteSpace(text[i]) && text[i] != '/' && text[i] != '>' &&
               (text[i] != '=' || i == nameStart)) {
            ++i;
        }
        Attribute attribute{sdk::LowerAscii(text.substr(nameStart, i - nameStart)), {}};
        std::size_t next = i;
        while (next < end && sdk::IsWhiteSpace(text[next])) {
            ++next;
        }
        if (next < end && text[next] == '=') {
            i = next + 1;
            while (i < end && sdk::IsWhiteSpace(text[i])) {
                ++i;
            }
            if (i < end && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                const std::size_t stop = std::min(close, end);
                attribute.value = text.substr(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < end && !sdk::IsWhiteSpace(text[i]) && text[i] != '>') {
                    ++i;
                }
                attribute.value = text.substr(valueStart, i - valueStart);
            }
        }
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// The character of the reference at text[at] ("&"), and where the reference ends; nothing for one a
// browser leaves as it stands. Numeric references need no semicolon; of the named ones only those that
// can spell a scheme count (&colon;, &Tab;, &NewLine;).
std::optional<std::pair<unsigned long, std::size_t>> Reference(std::string_view text, std::size_t at)
{
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        const bool hex = i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
        i += hex ? 2 : 1;
        const std::size_t digits = i;
        unsigned long code = 0;
        for (; i < text.size() && (hex ? sdk::IsHexDigit(text[i]) : text[i] >= '0' && text[i] <= '9'); ++i) {
            code = std::min(code * (hex ? 16 : 10) + unsigned(sdk::HexDigitValue(text[i])), 0x110000ul);
        }
        if (i == digits) {
            return std::nullopt;
        }
        return std::pair(code, i < text.size() && text[i] == ';' ? i + 1 : i);
    }
    for (const auto& [name, code] :
         {std::pair<std::string_view, unsigned long>("colon;", ':'), {"Tab;", '\t'}, {"NewLine;", '\n'}}) {
        if (text.substr(i, name.size()) == name) {
            return std::pair(code, i + name.size());
        }
    }
    return std::nullopt;
}

// The address an attribute value gives a browser, as far as its scheme: character references read,
// tabs and line ends dropped (browsers drop them from addresses), and the blanks and control characters
// before it dropped.
std::string AddressStart(std::string_view value)
{
    std::string address;
    for (std::size_t i = 0; i < value.size() && address.size() < 16;) {
        unsigned long c = static_cast<unsigned char>(value[i]);
        const auto reference = c == '&' ? Reference(value, i) : std::nullopt;
        if (reference) {
            c = reference->first;
            i = reference->second;
        } else {
            ++i;
        }
        if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && c <= ' ')) {
            continue;
        }
        address += c < 0x80 ? sdk::LowerAscii(char(c)) : '?';
    }
    return address;
}

// Attributes whose value a browser follows or loads as an address.
constexpr std::string_view kAddressAttributes[] = {"href",       "src",  "action",
                                                   "formaction", "data", "xlink:href"};

// What in a start tag runs script, or an empty text: an event handler attribute (every attribute "on..."),
// an iframe's srcdoc document, or a "javascript:" address.
std::string ScriptInTag(const std::string& element, const std::vector<Attribute>& attributes)
{
    for (const Attribute& attribute : attributes) {
        const std::string& name = attribute.name;
        if (name.size() > 2 && name.compare(0, 2, "on") == 0 &&
            std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            return "the event handler " + name + " of <" + element + ">";
        }
        if (name == "srcdoc" && element == "iframe") {
            return "an <iframe> srcdoc document";
        }
        if (std::find(std::begin(kAddressAttributes), std::end(kAddressAttributes), name) !=
                std::end(kAddressAttributes) &&
            AddressStart(attribute.value).rfind("javascript:", 0) == 0) {
            return "a javascript: address in the " + name + " of <" + element + ">";
        }
    }
    return {};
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
            return {MarkupProblem::Kind::Script, "a script element"};
        }
        if (!endTag) {
            if (std::string script = ScriptInTag(name, ReadAttributes(text, nameEnd, end - 1));
                !script.empty()) {
                return {MarkupProblem::Kind::Script, std::move(script)};
            }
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
