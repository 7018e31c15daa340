#include "host/menu/jsondescription.h"

#include "host/common/hosterror.h"
#include "host/menu/projectstate.h"
#include "sdk/persistedjson.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane::host {

namespace {

using Json = nlohmann::ordered_json;

// Objects and arrays nested in the deepest description the menu takes: the description, the items,
// and then an item object and its children for every level.
constexpr std::size_t kMaxNesting = 2 * std::size_t(kMaxProjectItemDepth) + 3;

// Line and column (both from 1, a column in bytes) of the byte at index at.
std::string LineAndColumn(const std::string& text, std::size_t at)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Where the parse stopped (the byte at index at) and what was found there.
std::string SyntaxErrorText(const std::string& text, std::size_t at)
{
    at = std::min(at, text.size());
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
    return "bad JSON at " + LineAndColumn(text, at) + ": " + found;
}

using Members = Json::object_t::Container;

// Members of one object beyond all that a menu description needs, and below what MemberNames counts.
constexpr std::size_t kMaxMembers = std::size_t{1} << 30;

// The names of one object's members, for finding a name given twice. A few are compared one by one;
// beyond them a table of hashes and member numbers finds them, so that a name costs no allocation of its
// own and a look-up reads a name only where its hash is the same.
class MemberNames
{
public:
    // Whether name is the name of one of members.
    bool Contains(const Members& members, std::string_view name) const
    {
        if (slots_.empty()) {
            return std::any_of(members.begin(), members.end(),
                               [&](const auto& m) { return m.first == name; });
        }
        const std::uint32_t hash = Hash(name);
        for (std::size_t i = hash & (slots_.size() - 1); slots_[i].number != 0;
             i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].hash == hash && members[slots_[i].number - 1].first == name) {
                return true;
            }
        }
        return false;
    }
    // Takes in the last of members, just added.
    void Added(const Members& members)
    {
        if (members.size() < kCompared) {
            return;
        }
        if (2 * members.size() > slots_.size()) {
            // A power of two, at most half full.
            std::size_t size = 2 * kCompared;
            while (size < 2 * members.size()) {
                size *= 2;
            }
            slots_.assign(size, Slot{});
            for (std::size_t number = 1; number < members.size(); ++number) {
                Insert(Hash(members[number - 1].first), std::uint32_t(number));
            }
        }
        Insert(Hash(members.back().first), std::uint32_t(members.size()));
    }

private:
    static constexpr std::size_t kCompared = 8;

    // Small, so that the table of a large object stays in the cache. An object cannot have 2^32 members:
    // the text refuses to grow past kMaxMembers first.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t number = 0; // the member's index + 1; 0 marks a free slot
    };

    static std::uint32_t Hash(std::string_view name)
    {
        return std::uint32_t(std::hash<std::string_view>()(name));
    }

    void Insert(std::uint32_t hash, std::uint32_t number)
    {
        std::size_t i = hash & (slots_.size() - 1);
        while (slots_[i].number != 0) {
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = {hash, number};
    }

    std::vector<Slot> slots_;
};

} // namespace

// Builds the description in one pass over the text, refusing a member given twice and nesting deeper
// than any description needs as soon as they are read, so that the memory it takes stays proportional
// to the text. The library's own parser and its callback parser check neither while reading.
class DescriptionBuilder : public nlohmann::json_sax<Json>
{
public:
    explicit DescriptionBuilder(const std::string& text) : text_(text) {}

    bool null() override { return Value(Json()); }
    bool boolean(bool value) override { return Value(Json(value)); }
    bool number_integer(number_integer_t value) override { return Value(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Value(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Value(Json(value)); }
    bool string(string_t& value) override { return Value(Json(std::move(value))); }
    bool binary(binary_t&) override { return Refuse("binary data is not JSON"); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override
    {
        if (open_.empty()) {
            return Refuse("the menu description must be a JSON object");
        }
        return Open(Json::array());
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        Container& object = open_.back();
        if (MembersOf(object).size() >= kMaxMembers) {
            return Refuse(PathText(false) + ": more than " + std::to_string(kMaxMembers) +
                          " members in one object");
        }
        const bool repeated = object.names.Contains(MembersOf(object), name);
        object.key = std::move(name);
        if (repeated) {
            return Refuse(PathText(false) + ": given twice");
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override
    {
        // The library counts the byte it stopped at from 1.
        const std::size_t at = position == 0 ? 0 : position - 1;
        if (error.id == 406) {
            // A number beyond what a double holds; the position is just after it.
            const std::size_t start = position >= token.size() ? position - token.size() : 0;
            const std::string where = PathText(true);
            error_ = (where.empty() ? "" : where + ": ") + "the number " + sdk::persisted::ShownName(token) +
                     " is too large (" + LineAndColumn(text_, start) + ")";
        } else {
            error_ = SyntaxErrorText(text_, at);
        }
        return false;
    }

    // The description once the parse has succeeded.
    JsonDescription TakeResult() { return std::move(result_); }
    // Why the parse stopped, for a parse that failed.
    const std::string& Error() const { return error_; }

private:
    // One object or array being read, with what its members' paths and the check of their names need.
    struct Container
    {
        Json* value = nullptr;
        MemberNames names;
        std::string key;
        std::size_t elements = 0;
    };

    static Members& MembersOf(const Container& object)
    {
        return static_cast<Members&>(object.value->get_ref<Json::object_t&>());
    }

    bool Refuse(std::string message)
    {
        error_ = std::move(message);
        return false;
    }

    // The path of the innermost open value's member or element; with next, of the value about to begin.
    std::string PathText(bool next) const
    {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Container& container = open_[i];
            if (container.value->is_object()) {
                path += (path.empty() ? "" : ".") + sdk::persisted::ShownName(container.key);
            } else if (next || i + 1 < open_.size()) {
                // An enclosing array counts the open element already.
                path += "[" +
                        std::to_string(i + 1 < open_.size() ? container.elements - 1 : container.elements) +
                        "]";
            }
        }
        return sdk::persisted::json_detail::Abridged(path);
    }

    // Puts value into the innermost open container; a pointer to it where it now lives.
    Json* Place(Json&& value)
    {
        if (open_.empty()) {
            result_.value_ = std::move(value);
            return &result_.value_;
        }
        Container& parent = open_.back();
        if (parent.value->is_array()) {
            ++parent.elements;
            auto& elements = parent.value->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        // The names are known to be new, so the member goes in without the map's search by name.
        Members& members = MembersOf(parent);
        members.emplace_back(parent.key, std::move(value));
        parent.names.Added(members);
        return &members.back().second;
    }

    bool Value(Json&& value)
    {
        if (open_.empty()) {
            return Refuse("the menu description must be a JSON object");
        }
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& empty)
    {
        if (open_.size() >= kMaxNesting) {
            const bool items = open_.back().value->is_object() &&
                               (open_.back().key == "children" || open_.back().key == "items");
            return Refuse(
                PathText(true) + ": " +
                (items ? "items nested deeper than " + std::to_string(kMaxProjectItemDepth) + " levels"
                       : "nested deeper than a menu description can be (" + std::to_string(kMaxNesting) +
                             " levels of objects and arrays)"));
        }
        Json* value = Place(std::move(empty));
        open_.push_back({value, {}, {}, 0});
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    const std::string& text_;
    JsonDescription result_;
    std::vector<Container> open_;
    std::string error_;
};

JsonDescription::JsonDescription() : path_(new Json*[kMaxNesting + 1]) {}

JsonDescription::~JsonDescription()
{
    TakeApart();
}

JsonDescription& JsonDescription::operator=(JsonDescription&& other) noexcept
{
    TakeApart();
    value_ = std::move(other.value_);
    path_ = std::move(other.path_);
    return *this;
}

void JsonDescription::TakeApart() noexcept
{
    if (!path_) {
        return;
    }
    // Removes the last member or element of the innermost value that has any, once everything below it
    // is gone: a value without members or elements is destroyed without allocating.
    std::size_t depth = 0;
    path_[0] = &value_;
    for (;;) {
        Json& node = *path_[depth];
        if (node.is_structured() && !node.empty()) {
            Json& last = node.is_array() ? node.get_ref<Json::array_t&>().back()
                                         : node.get_ref<Json::object_t&>().back().second;
            if (last.is_structured() && !last.empty() && depth < kMaxNesting) {
                path_[++depth] = &last;
            } else if (node.is_array()) {
                node.get_ref<Json::array_t&>().pop_back();
            } else {
                node.get_ref<Json::object_t&>().Container::pop_back();
            }
        } else if (depth == 0) {
            break;
        } else {
            --depth;
        }
    }
    value_ = nullptr;
}

std::string MemberPlace(const std::string& text, const std::string& where)
{
    // The description is JSON already, so a scan of its tokens finds each member's name and each element
    // where it begins.
    struct Open
    {
        std::string path;
        bool array = false;
        std::size_t elements = 0;
        bool key = true; // an object's next string is a member's name
    };
    const auto named = [&](const std::string& path) { return path == where; };
    std::vector<Open> open;
    std::string next; // the path of the value about to begin
    const auto valueStarts = [&](std::size_t at) {
        if (!open.empty() && open.back().array) {
            next = open.back().path + "[" + std::to_string(open.back().elements++) + "]";
            return named(next) ? std::optional<std::size_t>(at) : std::nullopt;
        }
        return std::optional<std::size_t>();
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') {
            ++at;
        } else if (c == '}' || c == ']') {
            open.pop_back();
            if (!open.empty() && !open.back().array) {
                open.back().key = true;
            }
            ++at;
        } else if (c == '{' || c == '[') {
            if (const auto found = valueStarts(at)) {
                return LineAndColumn(text, *found);
            }
            open.push_back({next, c == '[', 0, true});
            ++at;
        } else {
            const std::size_t start = at;
            if (c == '"') {
                for (++at; at < text.size() && text[at] != '"'; ++at) {
                    at += text[at] == '\\' ? 1 : 0;
                }
                ++at;
            } else {
                while (at < text.size() && std::strchr(" \t\n\r,:]}", text[at]) == nullptr) {
                    ++at;
                }
            }
            if (!open.empty() && !open.back().array && open.back().key) {
                // A member's name: its path names the value that follows.
                const std::string name = Json::parse(text.substr(start, at - start)).get<std::string>();
                const std::string& parent = open.back().path;
                next = (parent.empty() ? "" : parent + ".") + sdk::persisted::ShownName(name);
                open.back().key = false;
                if (named(next)) {
                    return LineAndColumn(text, start);
                }
            } else {
                if (const auto found = valueStarts(start)) {
                    return LineAndColumn(text, *found);
                }
                if (!open.empty() && !open.back().array) {
                    open.back().key = true;
                }
            }
        }
    }
    return {};
}

namespace {

// Walks a text that is JSON already, from a value's first byte.
class JsonWalk
{
public:
    explicit JsonWalk(const std::string& text) : text_(text) {}

    std::size_t SkipSpace(std::size_t at) const
    {
        while (at < text_.size() && std::strchr(" \t\n\r", text_[at]) != nullptr && text_[at] != 0) {
            ++at;
        }
        return at;
    }

    // Just after the value that begins at at.
    std::size_t SkipValue(std::size_t at) const
    {
        if (text_[at] == '"') {
            for (++at; text_[at] != '"'; ++at) {
                at += text_[at] == '\\' ? 1 : 0;
            }
            return at + 1;
        }
        if (text_[at] == '{' || text_[at] == '[') {
            std::size_t depth = 0;
            do {
                if (text_[at] == '"') {
                    at = SkipValue(at);
                    continue;
                }
                depth += text_[at] == '{' || text_[at] == '[' ? 1 : 0;
                depth -= text_[at] == '}' || text_[at] == ']' ? 1 : 0;
                ++at;
            } while (depth > 0);
            return at;
        }
        while (at < text_.size() && std::strchr(" \t\n\r,]}", text_[at]) == nullptr) {
            ++at;
        }
        return at;
    }

    // Where the value of the object's member name begins (the object beginning at object).
    std::optional<std::size_t> Member(std::size_t object, const std::string& name) const
    {
        std::size_t at = SkipSpace(object + 1);
        while (text_[at] == '"') {
            const std::size_t end = SkipValue(at);
            const std::string key = Json::parse(text_.substr(at, end - at)).get<std::string>();
            const std::size_t value = SkipSpace(SkipSpace(end) + 1);
            if (key == name) {
                return value;
            }
            at = SkipSpace(SkipValue(value));
            at = text_[at] == ',' ? SkipSpace(at + 1) : at;
        }
        return std::nullopt;
    }

    // Where element index of the array beginning at array begins.
    std::optional<std::size_t> Element(std::size_t array, std::size_t index) const
    {
        std::size_t at = SkipSpace(array + 1);
        for (std::size_t i = 0; text_[at] != ']'; ++i) {
            if (i == index) {
                return at;
            }
            at = SkipSpace(SkipValue(at));
            at = text_[at] == ',' ? SkipSpace(at + 1) : at;
        }
        return std::nullopt;
    }

private:
    const std::string& text_;
};

} // namespace

std::string WithItemString(const std::string& text, std::span<const std::size_t> position,
                           const std::string& name, const std::string& value)
{
    const JsonWalk walk(text);
    std::optional<std::size_t> at = walk.SkipSpace(0);
    for (std::size_t level = 0; level < position.size() && at; ++level) {
        at = walk.Member(*at, level == 0 ? "items" : "children");
        if (at && text[*at] == '[') {
            at = walk.Element(*at, position[level]);
        } else {
            at.reset();
        }
    }
    if (!at || text[*at] != '{') {
        throw HostError("the description does not list this item itself (a description without \"items\" "
                        "has the default items): add \"items\" to it, or save it as a project file");
    }
    const std::string written = Json(value).dump(-1, ' ', false, Json::error_handler_t::strict);
    if (const std::optional<std::size_t> member = walk.Member(*at, name)) {
        return text.substr(0, *member) + written + text.substr(walk.SkipValue(*member));
    }
    const bool empty = text[walk.SkipSpace(*at + 1)] == '}';
    return text.substr(0, *at + 1) + Json(name).dump() + ": " + written + (empty ? "" : ", ") +
           text.substr(*at + 1);
}

JsonDescription ParseJsonDescription(const std::string& text)
{
    // The library's reader takes a zero byte for the end of the text and would ignore what follows.
    if (const void* zero = std::memchr(text.data(), 0, text.size()); zero != nullptr) {
        throw HostError(SyntaxErrorText(text, std::size_t(static_cast<const char*>(zero) - text.data())));
    }
    DescriptionBuilder builder(text);
    if (!Json::sax_parse(text, &builder)) {
        throw HostError(builder.Error());
    }
    return builder.TakeResult();
}

} // namespace corvane::host
