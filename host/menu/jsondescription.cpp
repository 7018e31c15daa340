#include "host/menu/jsondescription.h"

#include "host/common/hosterror.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace corvane::host {

namespace {

using Json = nlohmann::ordered_json;

// One object or array being read, with what its path needs.
struct Container
{
    bool object = false;
    std::string path;
    std::set<std::string> keys;
    std::string lastKey;
    std::size_t elements = 0;
};

// A first pass over the text that only follows the member names. Parsing with a callback would do the
// same in one pass, but the library's callback parser costs the square of an array's length.
class DuplicateCheck : public nlohmann::json_sax<Json>
{
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        Container& object = open_.back();
        object.lastKey = name;
        if (!object.keys.insert(name).second) {
            duplicate_ = MemberPath(object);
            return false;
        }
        return true;
    }
    // The real parse that follows reports syntax errors with the library's own message.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

    // The path of the first member given twice, or empty.
    const std::string& Duplicate() const { return duplicate_; }

private:
    static std::string MemberPath(const Container& object)
    {
        return object.path.empty() ? object.lastKey : object.path + "." + object.lastKey;
    }

    // The path of the value that starts now, counting it as an element of an enclosing array.
    std::string NextPath()
    {
        if (open_.empty()) {
            return {};
        }
        Container& parent = open_.back();
        if (parent.object) {
            return MemberPath(parent);
        }
        return parent.path + "[" + std::to_string(parent.elements++) + "]";
    }

    bool Value()
    {
        if (!open_.empty() && !open_.back().object) {
            ++open_.back().elements;
        }
        return true;
    }
    bool Open(bool object)
    {
        Container container;
        container.object = object;
        container.path = NextPath();
        open_.push_back(std::move(container));
        return true;
    }
    bool Close()
    {
        open_.pop_back();
        return true;
    }

    std::vector<Container> open_;
    std::string duplicate_;
};

// Where the parse stopped, as line and column (both from 1, a column in bytes), and what was found there.
std::string SyntaxErrorText(const std::string& text, std::size_t byte)
{
    // The library counts the byte it stopped at from 1.
    const std::size_t at = byte == 0 ? 0 : std::min(byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string found;
    if (at >= text.size()) {
        found = "the text ends before the description does (an object, array or string is not closed)";
    } else {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        char shown[16];
        if (c < 0x20 || c >= 0x7F) {
            std::snprintf(shown, sizeof shown, "byte 0x%02X", c);
        } else {
            std::snprintf(shown, sizeof shown, "\"%c\"", c);
        }
        found = std::string(shown) + " is not what JSON allows there";
    }
    return "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) +
           ": " + found;
}

} // namespace

Json ParseJsonDescription(const std::string& text)
{
    Json description;
    try {
        description = Json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw HostError(SyntaxErrorText(text, error.byte));
    }
    DuplicateCheck check;
    Json::sax_parse(text, &check);
    if (!check.Duplicate().empty()) {
        throw HostError(check.Duplicate() + ": given twice");
    }
    return description;
}

} // namespace corvane::host
