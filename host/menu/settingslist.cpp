/*
 * Turns the compile-time table of persisted settings into one JSON object that tools can read.
 * SettingsList visits the stored values, then the item fields, then the breakpoint options, and
 * appends a JSON row for each. Defaults are not written down here: they come from a freshly
 * constructed ProjectState and ProjectItem, whose members the visitors hand to the callbacks. The
 * encoding travels as a type, so the matching JsonCodec is picked when the template is
 * instantiated.
 */
#include "host/menu/settingslist.h"

#include "host/menu/projectstate.h"
#include "sdk/csscolor.h"
#include "sdk/persistedcodec.h"
#include "sdk/persistedjson.h"
#include "sdk/persistedvalues.h"

#include <string>
#include <string_view>

namespace corvane::host {

namespace {

using Json = nlohmann::ordered_json;
namespace persisted = sdk::persisted;
using persisted::Encoding;

std::string EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Integer:
        return "integer";
    case Encoding::Color:
        return "color";
    case Encoding::String:
        return "string";
    case Encoding::ItemList:
        return "item list";
    case Encoding::StringMap:
        return "string map";
    }
    // Reached only for a value outside the enumerators above; with no default label, a compiler
    // that checks switches can point out an enumerator added later.
    return {};
}

std::string RuleName(persisted::TextRule rule)
{
    switch (rule) {
    case persisted::TextRule::Any:
        return "any";
    case persisted::TextRule::Integer:
        return "integer";
    case persisted::TextRule::ZIndex:
        return "zIndex";
    case persisted::TextRule::WidthBasis:
        return "widthBasis";
    }
    return {};
}

// A range without limits becomes null, so a reader can tell it from a pair; limits become [lowest,
// highest].
Json RangeJson(const persisted::Range& range)
{
    return range.Limits() ? Json::array({range.lowest, range.highest}) : Json();
}

template <Encoding E, class Value> Json ValueRow(const persisted::Setting& setting, const Value& initial)
{
    Json row = Json::object();
    row["name"] = setting.name;
    row["encoding"] = EncodingName(E);
    row["default"] = persisted::JsonCodec<E>::ToJson(initial);
    row["range"] = RangeJson(setting.range);
    // The names a description may give the values, value 0 first.
    if (const auto names = persisted::NamesOf(setting.name); !names.empty()) {
        row["names"] = Json(std::vector<std::string>(names.begin(), names.end()));
    }
    row["yesNo"] = setting.range.yesNo;
    row["help"] = setting.help;
    row["about"] = setting.about;
    row["control"] = setting.control;
    row["rule"] = RuleName(setting.field.rule);
    row["message"] = setting.field.message;
    row["arrows"] = RangeJson(setting.field.arrows);
    return row;
}

} // namespace

Json SettingsList()
{
    Json list = Json::object();
    // A state of the rows' defaults: the host's ProjectState starts from them, the items empty.
    const ProjectState state;
    // ordered_json keeps object members in a vector, so adding the next key to list may move this
    // array. The reference must therefore not be used once "itemFields" has been added.
    Json& values = list["values"] = Json::array();
    persisted::VisitValues(state.schema, state,
                           [&](const persisted::Setting& setting, auto encoded, const auto& initial) {
                               // Only the type of encoded matters; its encoding constant becomes
                               // the template argument.
                               values.push_back(ValueRow<decltype(encoded)::encoding>(setting, initial));
                           });

    Json& fields = list["itemFields"] = Json::array();
    const ProjectItem item;
    // Advances by one per visited field below, which pairs each field with its own "about" text
    // only while kItemFields and VisitItemFields keep the same order and count.
    const persisted::ItemField* field = persisted::kItemFields;
    persisted::VisitItemFields(item, [&](std::string_view name, auto encoded, const auto& initial) {
        constexpr Encoding kEncoding = decltype(encoded)::encoding;
        fields.push_back({{"name", name},
                          {"encoding", EncodingName(kEncoding)},
                          {"default", persisted::JsonCodec<kEncoding>::ToJson(initial)},
                          {"about", (field++)->about}});
    });

    Json& options = list["options"] = Json::array();
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        options.push_back({{"name", option.name},
                           {"kind", option.flag ? "flag" : "text"},
                           {"key", sdk::ToUtf8(std::u16string(option.key))},
                           {"fallback", sdk::ToUtf8(std::u16string(option.fallback))},
                           {"range", RangeJson(option.JsonRange())},
                           {"help", option.help},
                           {"about", option.about},
                           {"control", option.control},
                           {"enabledBy", option.enabledBy}});
    }
    list["maxItemDepth"] = persisted::kMaxItemDepth;
    // What a colour member takes besides an integer.
    list["colorForms"] = std::string(sdk::kCssColorForms);
    return list;
}

} // namespace corvane::host
