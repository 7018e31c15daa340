#pragma once

#include "sdk/asciitext.h"
#include "sdk/colortext.h"
#include "sdk/csscolor.h"
#include "sdk/persistedcodec.h"
#include "sdk/persistedvalues.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON form of each encoding of the table of persisted values, as the host's menu description and
// dump write it: integers as numbers (a yes or no also as true or false; a description may also name the
// values of a setting that kValueNames lists), colours as "#RRGGBB" (or the raw integer when the top byte
// is not 0, so that every stored value comes back; a description may write any form ParseCssColor
// takes), strings as UTF-8, string
// maps as objects with sorted keys, item lists as arrays of objects named by the item fields. The host
// alone uses it; the module reads no JSON of this kind.
namespace corvane::sdk::persisted {

using Json = nlohmann::ordered_json;

// A JSON value that cannot be the value asked for; what() is "where: what", where naming the member
// (items[1].color).
class JsonValueError : public std::runtime_error
{
public:
    // shown is where as the message names it, cut short for a deep path.
    JsonValueError(const std::string& where, const std::string& what, const std::string& shown)
        : std::runtime_error(shown + ": " + what), where_(where), what_(what), shown_(shown)
    {}
    JsonValueError(const std::string& where, const std::string& what) : JsonValueError(where, what, where) {}
    // The member's whole path, what is wrong there, and the path as the message names it.
    const std::string& Where() const { return where_; }
    const std::string& What() const { return what_; }
    const std::string& Shown() const { return shown_; }

private:
    std::string where_;
    std::string what_;
    std::string shown_;
};

// Longest name a message shows whole.
inline constexpr std::size_t kShownNameLength = 60;

// A name or value as a message shows it: control characters as JSON escapes them (a zero would end the
// message), cut after kShownNameLength bytes with "..." (UTF-8 sequences kept whole).
inline std::string ShownName(std::string_view name)
{
    std::string shown;
    std::size_t i = 0;
    for (; i < name.size() && shown.size() < kShownNameLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\u00";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
        } else {
            shown += char(c);
        }
    }
    if (i == name.size())
        return shown;
    for (; i > 0 && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80; --i)
        shown.pop_back();
    return shown + "...";
}

namespace json_detail {

// A path through a deep item tree, cut short so that a message about it stays one readable line.
inline std::string Abridged(const std::string& path)
{
    constexpr std::size_t kKeep = 40;
    if (path.size() <= 2 * kKeep)
        return path;
    // Cut before a member, or before an element where the path holds no member there.
    std::size_t head = path.rfind('.', kKeep);
    if (head == std::string::npos || head == 0)
        head = path.rfind('[', kKeep);
    std::size_t tail = path.find('.', path.size() - kKeep);
    if (tail == std::string::npos)
        tail = path.find('[', path.size() - kKeep);
    if (head == std::string::npos || head == 0 || tail == std::string::npos)
        return path.substr(0, kKeep) + "..." + path.substr(path.size() - kKeep);
    return path.substr(0, head) + "..." + path.substr(path[tail] == '.' ? tail + 1 : tail);
}

// The edits that turn one name into the other, without regard to case.
inline std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (LowerAscii(a[i - 1]) == LowerAscii(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace json_detail

// What an unknown member is told: the nearest known name, unless the name is too long to be a slip of
// the pen (which also keeps the comparison short), and all of them.
inline std::string UnknownMemberText(const std::string& what, const std::string& name,
                                     const std::vector<std::string>& known)
{
    std::string nearest;
    std::size_t best = std::string::npos;
    std::string names;
    for (const std::string& candidate : known) {
        names += (names.empty() ? "" : ", ") + candidate;
        if (name.size() > kShownNameLength)
            continue;
        const std::size_t distance = json_detail::EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return what + (nearest.empty() ? "" : "; did you mean " + nearest + "?") + " (known: " + names + ")";
}

// The names a description may give the values of an integer setting, value 0 first. Names are compared
// without regard to case, and a space or an underscore stands for a hyphen ("Top Left", "bold_italic").
struct ValueNames
{
    std::string_view setting;
    std::span<const std::string_view> names;
};

inline constexpr std::string_view kFontStyleNames[] = {"normal", "italic", "bold", "bold-italic"};
inline constexpr std::string_view kTextAlignNames[] = {"left", "center", "right"};
inline constexpr std::string_view kPositionNames[] = {"top-left", "top-right", "bottom-left", "bottom-right"};

inline constexpr ValueNames kValueNames[] = {
    {"fontStyle", kFontStyleNames},
    {"textAlign", kTextAlignNames},
    {"position", kPositionNames},
};

// The names of setting's values; empty for a setting whose values have none.
constexpr std::span<const std::string_view> NamesOf(std::string_view setting)
{
    for (const ValueNames& entry : kValueNames) {
        if (entry.setting == setting)
            return entry.names;
    }
    return {};
}

// "\"top-left\" (0), \"top-right\" (1), ...", for messages.
inline std::string NamesText(std::span<const std::string_view> names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\" (" + std::to_string(i) + ")";
    return text;
}

namespace json_detail {

// The value name stands for, or nothing.
inline std::optional<std::int32_t> NamedValue(std::span<const std::string_view> names, std::string_view name)
{
    const auto same = [](char a, char b) {
        const auto fold = [](char c) { return c == ' ' || c == '_' ? '-' : LowerAscii(c); };
        return fold(a) == fold(b);
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::equal(names[i].begin(), names[i].end(), name.begin(), name.end(), same))
            return std::int32_t(i);
    }
    return std::nullopt;
}

} // namespace json_detail

// Refuses a value outside range (a range that limits nothing takes any value); meaning is the row's help.
inline void CheckRange(const std::string& where, const Range& range, std::string_view meaning,
                       std::int32_t value, std::span<const std::string_view> names = {})
{
    if (range.Limits() && (value < range.lowest || value > range.highest)) {
        if (!names.empty())
            throw JsonValueError(where,
                                 "must be one of " + NamesText(names) + ", not " + std::to_string(value));
        throw JsonValueError(where, "must be from " + std::to_string(range.lowest) + " to " +
                                        std::to_string(range.highest) + " (" + std::string(meaning) +
                                        "), not " + std::to_string(value));
    }
}

template <Encoding E> struct JsonCodec;

template <> struct JsonCodec<Encoding::Integer>
{
    static Json ToJson(std::int32_t value) { return value; }
    // A yes or no also takes true (1) and false (0), and a setting with names takes a name for its value.
    // The caller checks the range.
    static void FromJson(const Json& json, const std::string& where, std::int32_t& value, bool yesNo = false,
                         std::span<const std::string_view> names = {})
    {
        if (yesNo && json.is_boolean()) {
            value = json.get<bool>() ? 1 : 0;
            return;
        }
        if (!names.empty() && json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            const std::optional<std::int32_t> named = json_detail::NamedValue(names, text);
            if (!named)
                throw JsonValueError(where, "must be one of " + NamesText(names) + ", not \"" +
                                                ShownName(text) + "\"");
            value = *named;
            return;
        }
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
                value = std::int32_t(number);
                return;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                value = std::int32_t(number);
                return;
            }
        } else if (!names.empty()) {
            throw JsonValueError(where, "must be one of " + NamesText(names) + ", as the name or the number");
        } else {
            throw JsonValueError(where, yesNo ? "must be an integer or true/false" : "must be an integer");
        }
        throw JsonValueError(where, "must fit into a 32-bit signed integer");
    }
};

template <> struct JsonCodec<Encoding::Color>
{
    static Json ToJson(Color value)
    {
        if ((value & 0xFF000000u) != 0)
            return value;
        return ColorToHex(value);
    }
    static void FromJson(const Json& json, const std::string& where, Color& value)
    {
        const std::string forms = "a colour must be " + std::string(kCssColorForms) +
                                  ", or an integer from 0 to 4294967295 (0x00BBGGRR)";
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            const std::optional<Color> color = ParseCssColor(text);
            if (!color)
                throw JsonValueError(where, forms + ", not \"" + ShownName(text) + "\"");
            value = *color;
            return;
        }
        if (json.is_number_unsigned() && json.get<std::uint64_t>() <= 0xFFFFFFFFu) {
            value = Color(json.get<std::uint64_t>());
            return;
        }
        throw JsonValueError(where, forms);
    }
};

template <> struct JsonCodec<Encoding::String>
{
    static Json ToJson(const String& value) { return ToUtf8(value); }
    static void FromJson(const Json& json, const std::string& where, String& value)
    {
        if (!json.is_string())
            throw JsonValueError(where, "must be a string");
        value = FromUtf8(json.get_ref<const std::string&>());
    }
};

template <> struct JsonCodec<Encoding::StringMap>
{
    // Keys sorted, so that the output is the same whatever the map's order.
    static Json ToJson(const StringMap& value)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, entry] : value)
            entries.emplace_back(ToUtf8(key), ToUtf8(entry));
        std::sort(entries.begin(), entries.end());
        Json map = Json::object();
        for (const auto& [key, entry] : entries)
            map[key] = entry;
        return map;
    }
    // Replaces the whole map.
    static void FromJson(const Json& json, const std::string& where, StringMap& value)
    {
        if (!json.is_object())
            throw JsonValueError(where, "must be an object of strings");
        StringMap map;
        for (const auto& [key, entry] : json.items())
            JsonCodec<Encoding::String>::FromJson(entry, where + "." + ShownName(key), map[FromUtf8(key)]);
        value = std::move(map);
    }
};

template <> struct JsonCodec<Encoding::ItemList>
{
    template <class Items> static Json ToJson(const Items& items)
    {
        Json list = Json::array();
        for (const auto& item : items) {
            Json entry = Json::object();
            VisitItemFields(item, [&](std::string_view name, auto encoded, const auto& value) {
                entry[std::string(name)] = JsonCodec<decltype(encoded)::encoding>::ToJson(value);
            });
            list.push_back(std::move(entry));
        }
        return list;
    }

    // Replaces items; an item member left out takes a new item's value. depth is the nesting level of
    // the list's elements, 1 for the top-level list; as in the archive, a list deeper than kMaxItemDepth
    // may be empty but hold no item.
    template <class Items>
    static void FromJson(const Json& json, const std::string& where, Items& items, int depth = 1)
    {
        if (!json.is_array())
            throw JsonValueError(where, "must be an array of items");
        if (depth > kMaxItemDepth && !json.empty())
            throw JsonValueError(where,
                                 "items nested deeper than " + std::to_string(kMaxItemDepth) + " levels",
                                 json_detail::Abridged(where));
        Items result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            result.push_back(ItemFromJson<typename Items::value_type>(
                json[i], where + "[" + std::to_string(i) + "]", depth));
        items = std::move(result);
    }

private:
    template <class Item> static std::vector<std::string> FieldNames()
    {
        std::vector<std::string> names;
        Item item;
        VisitItemFields(item, [&](std::string_view name, auto, auto&) { names.emplace_back(name); });
        return names;
    }

    template <class Item> static Item ItemFromJson(const Json& json, const std::string& where, int depth)
    {
        if (!json.is_object())
            throw JsonValueError(where, "an item must be an object");
        Item item;
        // Not a structured binding: clang, which builds the fuzz targets, cannot capture one.
        for (const auto& entry : json.items()) {
            const std::string& name = entry.key();
            const Json& member = entry.value();
            const std::string path = where + "." + ShownName(name);
            bool known = false;
            VisitItemFields(item, [&](std::string_view field, auto encoded, auto& target) {
                constexpr Encoding kEncoding = decltype(encoded)::encoding;
                if (known || field != name)
                    return;
                known = true;
                if constexpr (kEncoding == Encoding::ItemList)
                    FromJson(member, path, target, depth + 1);
                else
                    JsonCodec<kEncoding>::FromJson(member, path, target);
            });
            if (!known)
                throw JsonValueError(path,
                                     UnknownMemberText("unknown item member", name, FieldNames<Item>()));
        }
        return item;
    }
};

} // namespace corvane::sdk::persisted
