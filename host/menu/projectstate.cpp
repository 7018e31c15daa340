/*
 * Converts the state of one menu between archive bytes, a ProjectState in memory and a JSON
 * description. The conversions all run through persisted::VisitValues, which hands a callback the
 * stored values one by one with their setting and a tag for their encoding, so reading, writing
 * and JSON follow one table. Options kept as entries of breakpointData appear in JSON as members
 * of their own, and are folded back into the map when a description is applied. A description is
 * laid over an existing state: Session takes the state from a fresh object, applies the JSON, then
 * loads the written bytes into that object.
 */
#include "host/menu/projectstate.h"

#include "host/common/hosterror.h"
#include "sdk/persistedcodec.h"
#include "sdk/persistedjson.h"
#include "sdk/persistedvalues.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string>

namespace corvane::host {

using Json = nlohmann::ordered_json;
namespace persisted = sdk::persisted;
using persisted::Encoding;

namespace {

// The encoding is taken from the tag's type, because a callback's parameter is no constant
// expression and could not choose a codec at compile time.
template <class Encoded> constexpr Encoding EncodingOf = Encoded::encoding;

// The top-level members a description may give: the stored values and the options of their own.
std::vector<std::string> MemberNames()
{
    std::vector<std::string> names;
    // A default state serves only to walk the table; its values are ignored.
    ProjectState state;
    persisted::VisitValues(state.schema, state, [&](const persisted::Setting& setting, auto, auto&) {
        names.emplace_back(setting.name);
    });
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        names.emplace_back(option.name);
    }
    return names;
}

// Writes straight into result and may throw halfway, leaving some members applied, so the caller
// passes a copy.
void ApplyMembers(const Json& description, ProjectState& result)
{
    // Applied last, so that a breakpointData member, which replaces the whole map, cannot undo them.
    std::vector<std::pair<const persisted::BreakpointOption*, const Json*>> options;
    // Not a structured binding: clang, which builds the fuzz targets, cannot capture one.
    for (const auto& member : description.items()) {
        const std::string& name = member.key();
        const Json& value = member.value();
        // Where a message names the member: a long name cut short.
        const std::string where = persisted::ShownName(name);
        // Set by whichever table has the name. Since the options are looked up first, a name found
        // there is not taken as a stored value too.
        bool known = false;
        for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
            if (option.name == name) {
                known = true;
                options.emplace_back(&option, &value);
            }
        }
        // The values have different types, so the member cannot be picked by an index: the whole
        // table is visited and all but the matching setting return at once.
        persisted::VisitValues(
            result.schema, result, [&](const persisted::Setting& setting, auto encoded, auto& target) {
                constexpr Encoding kEncoding = EncodingOf<decltype(encoded)>;
                if (known || setting.name != name) {
                    return;
                }
                known = true;
                if constexpr (kEncoding == Encoding::Integer) {
                    const auto names = persisted::NamesOf(setting.name);
                    // A refusal names the numbers the member takes where they are limited.
                    if (!value.is_number_integer() && names.empty() && setting.range.Limits() &&
                        !setting.range.yesNo) {
                        // Only a limited range without names and not of the yes/no kind gets this
                        // wording; any other value of a wrong type is left to FromJson to refuse.
                        throw persisted::JsonValueError(
                            where, "must be an integer from " + std::to_string(setting.range.lowest) +
                                       " to " + std::to_string(setting.range.highest) + " (" +
                                       std::string(setting.help) + ")");
                    }
                    persisted::JsonCodec<kEncoding>::FromJson(value, where, target, setting.range.yesNo,
                                                              names);
                    // Checked after the value is already in target, so a refusal leaves it in
                    // result.
                    persisted::CheckRange(where, setting.range, setting.help, target, names);
                } else {
                    persisted::JsonCodec<kEncoding>::FromJson(value, where, target);
                }
            });
        if (!known) {
            throw persisted::JsonValueError(
                where,
                persisted::UnknownMemberText("unknown member of the menu description", name, MemberNames()));
        }
    }
    // The pointers stay good here: they lead into the options table and into description, which
    // outlives this call.
    for (const auto& [option, value] : options) {
        const std::string name(option->name);
        const sdk::String key(option->key);
        sdk::String text;
        // A flag is stored as the text "1": the member 1 writes that entry, while 0 leaves text
        // empty and so removes an entry that the state had before.
        if (option->flag) {
            std::int32_t flag = 0;
            persisted::JsonCodec<Encoding::Integer>::FromJson(*value, name, flag, true);
            persisted::CheckRange(name, option->JsonRange(), option->help, flag);
            if (flag == 1) {
                text.push_back(u'1');
            }
        } else {
            persisted::JsonCodec<Encoding::String>::FromJson(*value, name, text);
        }
        // Off, or no text: no entry, as a menu without the option has none.
        if (text.empty()) {
            result.breakpointData.erase(key);
        } else {
            result.breakpointData[key] = text;
        }
    }
}

} // namespace

std::string LeftOverText(std::size_t bytes)
{
    return std::to_string(bytes) + (bytes == 1 ? " byte follows" : " bytes follow") + " the menu's data";
}

std::string LeftOverText(const std::vector<std::uint8_t>& bytes, std::size_t remaining)
{
    // Keeps the start of the tail from falling before the first byte.
    remaining = std::min(remaining, bytes.size());
    const std::vector<std::uint8_t> tail(bytes.end() - std::ptrdiff_t(remaining), bytes.end());
    std::string what;
    bool secondMenu = false;
    try {
        // Counts as a second menu only if the tail is read to its very end: a further byte after
        // it makes ReadProjectState throw as well, and the checks below then describe the tail.
        ReadProjectState(tail);
        secondMenu = true;
    } catch (const std::runtime_error&) {
    }
    // Bytes from 0x80 up pass, so that UTF-8 text beyond ASCII still counts as text.
    const auto printable = [](std::uint8_t c) {
        return (c >= 0x20 && c != 0x7F) || c == '\n' || c == '\r' || c == '\t';
    };
    if (secondMenu) {
        what = "they hold the data of a whole second menu, as if two project files were joined";
    } else if (std::all_of(tail.begin(), tail.end(), [](std::uint8_t c) { return c == 0; })) {
        what = "all of them zero, as a file padded or cut off by a copy";
    } else if (std::all_of(tail.begin(), tail.end(), printable)) {
        what =
            "they read as the text \"" +
            persisted::ShownName(std::string_view(reinterpret_cast<const char*>(tail.data()), tail.size())) +
            "\"";
    } else {
        constexpr std::size_t kShown = 8;
        what = "they begin with the bytes";
        for (std::size_t i = 0; i < std::min(kShown, tail.size()); ++i) {
            // Room for a space, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", tail[i]);
            what += hex;
        }
        what += tail.size() > kShown ? " ..." : "";
    }
    std::string text = LeftOverText(remaining) + ": " + what;
    if (bytes.size() >= 4) {
        // The first four bytes, lowest first: 02 01 00 00 gives 2 + 256 = 258. Each is widened to
        // unsigned before the shift, as shifting a promoted int by 24 could reach the sign bit.
        const std::int32_t schema =
            std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                         std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
        if (schema != persisted::kSchemaNumber) {
            text += "; the file names schema " + std::to_string(schema) + ", where this module writes " +
                    std::to_string(persisted::kSchemaNumber) +
                    ", so a module of another version may have written more values than this one reads";
        }
    }
    return text;
}

ProjectState ReadProjectState(const std::vector<std::uint8_t>& bytes)
{
    // The archive takes a buffer it may change, since storing appends to it, so the const input is
    // copied.
    std::vector<std::uint8_t> buffer = bytes;
    sdk::Archive archive(buffer, sdk::Archive::Mode::Load);
    ProjectState state;
    persisted::VisitValues(state.schema, state, [&](const persisted::Setting&, auto encoded, auto& value) {
        persisted::Codec<EncodingOf<decltype(encoded)>>::Read(archive, value);
    });
    // A state is returned only when the values used up the whole input.
    if (archive.Remaining() != 0) {
        throw HostError(LeftOverText(archive.Remaining()));
    }
    return state;
}

// Visits the same table as ReadProjectState, which keeps the order of the values the same in both
// directions.
std::vector<std::uint8_t> WriteProjectState(const ProjectState& state)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    persisted::VisitValues(state.schema, state,
                           [&](const persisted::Setting&, auto encoded, const auto& value) {
                               persisted::Codec<EncodingOf<decltype(encoded)>>::Write(archive, value);
                           });
    return bytes;
}

Json ProjectStateToJson(const ProjectState& state)
{
    // An ordered object keeps the order of insertion: stored values in table order, then the
    // options.
    Json json = Json::object();
    persisted::VisitValues(state.schema, state,
                           [&](const persisted::Setting& setting, auto encoded, const auto& value) {
                               json[std::string(setting.name)] =
                                   persisted::JsonCodec<EncodingOf<decltype(encoded)>>::ToJson(value);
                           });
    // The options by their own names, where the description's member gives back the entry as it is: a
    // flag that is "1", a text that is not empty. Any other value stays among the breakpoint data.
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        const auto entry = state.breakpointData.find(sdk::String(option.key));
        if (entry == state.breakpointData.end() || entry->second.empty() ||
            (option.flag && entry->second != u"1")) {
            continue;
        }
        // Only the JSON loses the entry, not state. The key is converted to UTF-8 because JSON
        // member names are held so.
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
    // Work on a copy, so that a description refused at a late member leaves the caller's state
    // untouched.
    ProjectState result = state;
    try {
        ApplyMembers(description, result);
    } catch (const persisted::JsonValueError& error) {
        // Passes on the full path beside the shortened one: Session looks up the line and column
        // by the first and prints the second.
        throw MemberError(error.Where(), error.What(), error.Shown());
    }
    state = std::move(result);
}

} // namespace corvane::host
