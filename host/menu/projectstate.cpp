#include "host/menu/projectstate.h"

#include "host/common/hosterror.h"
#include "sdk/asciitext.h"
#include "sdk/colortext.h"
#include "sdk/persistedvalues.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <limits>
#include <string>

namespace corvane::host {

using Json = nlohmann::ordered_json;
namespace persisted = sdk::persisted;
using persisted::Encoding;

namespace {

template <class Encoded> constexpr Encoding EncodingOf = Encoded::encoding;

// Smallest stored item: five strings of one length byte each, a colour and a child count.
constexpr std::size_t kMinItemBytes = 5 + 4 + 2;

void ReadItems(sdk::Archive& archive, std::vector<ProjectItem>& items, int depth);
void WriteItems(sdk::Archive& archive, const std::vector<ProjectItem>& items);

// Reads one value of the table's encoding; item lists at depth, the nesting of their elements.
template <Encoding E, class Value> void ReadValue(sdk::Archive& archive, Value& value, int depth)
{
    if constexpr (E == Encoding::Integer) {
        value = archive.ReadInt32();
    } else if constexpr (E == Encoding::Color) {
        value = archive.ReadUInt32();
    } else if constexpr (E == Encoding::String) {
        value = archive.ReadString();
    } else if constexpr (E == Encoding::StringMap) {
        archive.ReadStringMap(value);
    } else {
        ReadItems(archive, value, depth);
    }
}

template <Encoding E, class Value> void WriteValue(sdk::Archive& archive, const Value& value)
{
    if constexpr (E == Encoding::Integer) {
        archive.WriteInt32(value);
    } else if constexpr (E == Encoding::Color) {
        archive.WriteUInt32(value);
    } else if constexpr (E == Encoding::String) {
        archive.WriteString(value);
    } else if constexpr (E == Encoding::StringMap) {
        archive.WriteStringMap(value);
    } else {
        WriteItems(archive, value);
    }
}

void ReadItems(sdk::Archive& archive, std::vector<ProjectItem>& items, int depth)
{
    if (depth > kMaxProjectItemDepth) {
        throw sdk::ArchiveException(sdk::ArchiveException::Cause::BadData, "menu items nested too deeply");
    }
    const std::size_t count = archive.ReadCount();
    archive.CheckCount(count, kMinItemBytes);
    items.resize(count);
    for (ProjectItem& item : items) {
        persisted::VisitItemFields(item, [&](std::string_view, auto encoded, auto& value) {
            ReadValue<EncodingOf<decltype(encoded)>>(archive, value, depth + 1);
        });
    }
}

void WriteItems(sdk::Archive& archive, const std::vector<ProjectItem>& items)
{
    archive.WriteCount(items.size());
    for (const ProjectItem& item : items) {
        persisted::VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
            WriteValue<EncodingOf<decltype(encoded)>>(archive, value);
        });
    }
}

Json ColorToJson(sdk::Color color)
{
    if ((color & 0xFF000000u) != 0) {
        return color;
    }
    return sdk::ColorToHex(color);
}

Json ItemsToJson(const std::vector<ProjectItem>& items);

// One value of the table's encoding as JSON; a string map with its keys sorted, so that the output is
// the same whatever the map's order.
template <Encoding E, class Value> Json ValueToJson(const Value& value)
{
    if constexpr (E == Encoding::Integer) {
        return value;
    } else if constexpr (E == Encoding::Color) {
        return ColorToJson(value);
    } else if constexpr (E == Encoding::String) {
        return sdk::ToUtf8(value);
    } else if constexpr (E == Encoding::StringMap) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, entry] : value) {
            entries.emplace_back(sdk::ToUtf8(key), sdk::ToUtf8(entry));
        }
        std::sort(entries.begin(), entries.end());
        Json map = Json::object();
        for (const auto& [key, entry] : entries) {
            map[key] = entry;
        }
        return map;
    } else {
        return ItemsToJson(value);
    }
}

Json ItemsToJson(const std::vector<ProjectItem>& items)
{
    Json list = Json::array();
    for (const ProjectItem& item : items) {
        Json entry = Json::object();
        persisted::VisitItemFields(item, [&](std::string_view name, auto encoded, const auto& value) {
            entry[std::string(name)] = ValueToJson<EncodingOf<decltype(encoded)>>(value);
        });
        list.push_back(std::move(entry));
    }
    return list;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw HostError(where + ": " + what);
}

sdk::String StringMember(const Json& value, const std::string& where)
{
    if (!value.is_string()) {
        Fail(where, "must be a string");
    }
    return sdk::FromUtf8(value.get_ref<const std::string&>());
}

std::int32_t IntegerMember(const Json& value, const std::string& where, bool allowBoolean = false)
{
    if (allowBoolean && value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
            return std::int32_t(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return std::int32_t(number);
        }
    } else {
        Fail(where, allowBoolean ? "must be an integer or true/false" : "must be an integer");
    }
    Fail(where, "must fit into a 32-bit signed integer");
}

sdk::Color ColorMember(const Json& value, const std::string& where)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::optional<sdk::Color> color = sdk::ParseHexColor(text);
        if (!color) {
            Fail(where, "a colour must be \"#RRGGBB\" or an integer, not \"" + text + "\"");
        }
        return *color;
    }
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu) {
        return sdk::Color(value.get<std::uint64_t>());
    }
    Fail(where, "a colour must be \"#RRGGBB\" or an integer from 0 to 4294967295 (0x00BBGGRR)");
}

// Refuses a value the menu gives no meaning to; project files keep reading any value.
void CheckRange(std::string_view member, const persisted::Range& range, std::string_view meaning,
                std::int32_t value)
{
    if (range.Limits() && (value < range.lowest || value > range.highest)) {
        Fail(std::string(member), "must be from " + std::to_string(range.lowest) + " to " +
                                      std::to_string(range.highest) + " (" + std::string(meaning) +
                                      "), not " + std::to_string(value));
    }
}

// A path through a deep item tree, cut short so that a message about it stays one readable line.
std::string Abridged(const std::string& path)
{
    constexpr std::size_t kKeep = 40;
    if (path.size() <= 2 * kKeep) {
        return path;
    }
    const std::size_t head = path.rfind('.', kKeep);
    const std::size_t tail = path.find('.', path.size() - kKeep);
    return path.substr(0, head) + "..." + path.substr(tail);
}

std::vector<ProjectItem> ItemsMember(const Json& value, const std::string& where, int depth);

sdk::StringMap MapMember(const Json& value, const std::string& where);

// A JSON value as a value of the table's encoding; nested item lists at depth. Integers also take
// true and false where allowBoolean is set.
template <Encoding E, class Value>
void ValueFromJson(const Json& json, const std::string& where, int depth, Value& value,
                   bool allowBoolean = false)
{
    if constexpr (E == Encoding::Integer) {
        value = IntegerMember(json, where, allowBoolean);
    } else if constexpr (E == Encoding::Color) {
        value = ColorMember(json, where);
    } else if constexpr (E == Encoding::String) {
        value = StringMember(json, where);
    } else if constexpr (E == Encoding::StringMap) {
        value = MapMember(json, where);
    } else {
        value = ItemsMember(json, where, depth);
    }
}

// The edits that turn one name into the other, without regard to case.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (sdk::LowerAscii(a[i - 1]) == sdk::LowerAscii(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// What an unknown member is told: the nearest known name and all of them.
std::string UnknownMemberText(const std::string& what, const std::string& name,
                              const std::vector<std::string>& known)
{
    std::string nearest;
    std::size_t best = std::string::npos;
    std::string names;
    for (const std::string& candidate : known) {
        names += (names.empty() ? "" : ", ") + candidate;
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return what + "; did you mean " + nearest + "? (known: " + names + ")";
}

std::vector<std::string> ItemFieldNames()
{
    std::vector<std::string> names;
    ProjectItem item;
    persisted::VisitItemFields(item, [&](std::string_view name, auto, auto&) { names.emplace_back(name); });
    return names;
}

// The top-level members a description may give: the stored values and the options of their own.
std::vector<std::string> MemberNames()
{
    std::vector<std::string> names;
    ProjectState state;
    persisted::VisitValues(state.schema, state, [&](const persisted::Setting& setting, auto, auto&) {
        names.emplace_back(setting.name);
    });
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        names.emplace_back(option.name);
    }
    return names;
}

ProjectItem ItemMember(const Json& value, const std::string& where, int depth)
{
    if (!value.is_object()) {
        Fail(where, "an item must be an object");
    }
    ProjectItem item;
    for (const auto& [name, member] : value.items()) {
        const std::string path = where + "." + name;
        bool known = false;
        persisted::VisitItemFields(item, [&](std::string_view field, auto encoded, auto& target) {
            if (!known && field == name) {
                known = true;
                ValueFromJson<EncodingOf<decltype(encoded)>>(member, path, depth + 1, target);
            }
        });
        if (!known) {
            Fail(path, UnknownMemberText("unknown item member", name, ItemFieldNames()));
        }
    }
    return item;
}

std::vector<ProjectItem> ItemsMember(const Json& value, const std::string& where, int depth)
{
    if (depth > kMaxProjectItemDepth) {
        Fail(Abridged(where), "items nested deeper than " + std::to_string(kMaxProjectItemDepth) + " levels");
    }
    if (!value.is_array()) {
        Fail(where, "must be an array of items");
    }
    std::vector<ProjectItem> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        items.push_back(ItemMember(value[i], where + "[" + std::to_string(i) + "]", depth));
    }
    return items;
}

sdk::StringMap MapMember(const Json& value, const std::string& where)
{
    if (!value.is_object()) {
        Fail(where, "must be an object of strings");
    }
    sdk::StringMap map;
    for (const auto& [key, entry] : value.items()) {
        map[sdk::FromUtf8(key)] = StringMember(entry, where + "." + key);
    }
    return map;
}

} // namespace

std::string LeftOverText(std::size_t bytes)
{
    return std::to_string(bytes) + (bytes == 1 ? " byte follows" : " bytes follow") + " the menu's data";
}

ProjectState ReadProjectState(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> buffer = bytes;
    sdk::Archive archive(buffer, sdk::Archive::Mode::Load);
    ProjectState state;
    persisted::VisitValues(state.schema, state, [&](const persisted::Setting&, auto encoded, auto& value) {
        ReadValue<EncodingOf<decltype(encoded)>>(archive, value, 0);
    });
    if (archive.Remaining() != 0) {
        throw HostError(LeftOverText(archive.Remaining()));
    }
    return state;
}

std::vector<std::uint8_t> WriteProjectState(const ProjectState& state)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    persisted::VisitValues(state.schema, state,
                           [&](const persisted::Setting&, auto encoded, const auto& value) {
                               WriteValue<EncodingOf<decltype(encoded)>>(archive, value);
                           });
    archive.Close();
    return bytes;
}

Json ProjectStateToJson(const ProjectState& state)
{
    Json json = Json::object();
    persisted::VisitValues(
        state.schema, state, [&](const persisted::Setting& setting, auto encoded, const auto& value) {
            json[std::string(setting.name)] = ValueToJson<EncodingOf<decltype(encoded)>>(value);
        });
    // The options by their own names, where the description's member gives back the entry as it is: a
    // flag that is "1", a text that is not empty. Any other value stays among the breakpoint data.
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        const auto entry = state.breakpointData.find(sdk::String(option.key));
        if (entry == state.breakpointData.end() || entry->second.empty() ||
            (option.flag && entry->second != u"1")) {
            continue;
        }
        json["breakpointData"].erase(sdk::ToUtf8(sdk::String(option.key)));
        if (option.flag) {
            json[std::string(option.name)] = 1;
        } else {
            json[std::string(option.name)] = sdk::ToUtf8(entry->second);
        }
    }
    return json;
}

void ApplyProjectJson(const Json& description, ProjectState& state)
{
    if (!description.is_object()) {
        throw HostError("the menu description must be a JSON object");
    }
    ProjectState result = state;
    // Applied last, so that a breakpointData member, which replaces the whole map, cannot undo them.
    std::vector<std::pair<const persisted::BreakpointOption*, const Json*>> options;
    for (const auto& [name, value] : description.items()) {
        bool known = false;
        for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
            if (option.name == name) {
                known = true;
                options.emplace_back(&option, &value);
            }
        }
        persisted::VisitValues(result.schema, result,
                               [&](const persisted::Setting& setting, auto encoded, auto& target) {
                                   if (!known && setting.name == name) {
                                       known = true;
                                       constexpr Encoding kEncoding = EncodingOf<decltype(encoded)>;
                                       ValueFromJson<kEncoding>(value, name, 0, target, setting.range.yesNo);
                                       if constexpr (kEncoding == Encoding::Integer) {
                                           CheckRange(setting.name, setting.range, setting.help, target);
                                       }
                                   }
                               });
        if (!known) {
            Fail(name, UnknownMemberText("unknown member of the menu description", name, MemberNames()));
        }
    }
    for (const auto& [option, value] : options) {
        const std::string name(option->name);
        const sdk::String key(option->key);
        sdk::String text;
        if (option->flag) {
            const std::int32_t flag = IntegerMember(*value, name, true);
            CheckRange(name, persisted::kYesNo, option->help, flag);
            if (flag == 1) {
                text.push_back(u'1');
            }
        } else {
            text = StringMember(*value, name);
        }
        // Off, or no text: no entry, as a menu without the option has none.
        if (text.empty()) {
            result.breakpointData.erase(key);
        } else {
            result.breakpointData[key] = text;
        }
    }
    state = std::move(result);
}

} // namespace corvane::host
