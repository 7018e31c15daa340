#pragma once

#include "sdk/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The one declaration of every setting a menu object keeps in the project file: each stored value with
// its type, default, place in the archive, JSON name, range and help text, and each option kept as an
// entry of breakpointData with its key. The object's settings and Serialize, codegen's input, the host's
// project state, JSON description and dump, the Style page's copies and the project fuzzer are all made
// from the lists below, so a new setting is one row here plus the code that uses it. Header-only: the
// host uses it without the module's code.
namespace corvane::sdk::persisted {

// How a value is stored in the archive (see sdk/archive.h).
enum class Encoding
{
    // 4 bytes, two's complement.
    Integer,
    // 4 bytes, 0x00BBGGRR.
    Color,
    // The archive's Unicode string form.
    String,
    // A count, then every item (see VisitItemFields).
    ItemList,
    // A count, then key and value strings.
    StringMap,
};

// The encoding as a type, so that a visitor can choose its code at compile time.
template <Encoding E> struct Encoded
{
    static constexpr Encoding encoding = E;
};

inline constexpr Encoded<Encoding::Integer> kInteger{};

// The schema number every writer stores first; readers accept any value and read the same layout.
inline constexpr std::int32_t kSchemaNumber = 100;

// The values a JSON description may give an integer; project files keep any value.
struct Range
{
    std::int32_t lowest = 1;
    std::int32_t highest = 0;
    // A yes or no: the description takes true and false as well.
    bool yesNo = false;

    constexpr bool Limits() const { return lowest <= highest; }
};

inline constexpr Range kAnyValue{};
inline constexpr Range kYesNo{0, 1, true};
constexpr Range Between(std::int32_t lowest, std::int32_t highest)
{
    return {lowest, highest, false};
}

// One stored value as kValues describes it.
struct Setting
{
    // The member's name, and the host's JSON name.
    std::string_view name;
    Range range;
    // What the value means, for messages: "points", "0 left, 1 center, 2 right".
    std::string_view help;
    // The object name of the Style page's control that edits it, or empty.
    std::string_view control;
};

// The stored values in archive order (the schema number comes first, so a row's place in the archive is
// its row number plus one): member name, encoding, default, range, help text, Style page control. A new
// object's SetDefaults appends the five default items to items and leaves breakpointData as it is.
#define CORVANE_PERSISTED_VALUES(X)                                                                          \
    X(objectId, Integer, 0, kAnyValue, "the host's identifier of the object", "")                            \
    X(items, ItemList, {}, kAnyValue, "the top-level menu items", "")                                        \
    X(fontName, String, u"Arial", kAnyValue, "the font family of the item texts", "fontCombo")               \
    X(fontSize, Integer, 12, Between(1, 96), "points", "sizeCombo")                                          \
    X(fontStyle, Integer, 0, Between(0, 3), "0 normal, 1 italic, 2 bold, 3 bold italic", "styleCombo")       \
    X(textAlign, Integer, 1, Between(0, 2), "0 left, 1 center, 2 right", "alignCombo")                       \
    X(position, Integer, 0, Between(0, 3), "0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right",         \
      "positionCombo")                                                                                       \
    X(widthBasis, String, u"4.8", kAnyValue, "the items' width basis in em", "widthBasisEdit")               \
    X(textColor, Color, 0xFFFFFF, kAnyValue, "the colour of item texts and icons", "textPicker")             \
    X(textHoverColor, Color, 0xC8C8C8, kAnyValue, "the colour of item texts and icons under the pointer",    \
      "textHoverPicker")                                                                                     \
    X(backgroundColor, Color, 0x000000, kAnyValue, "the colour of the corner toggle", "backgroundPicker")    \
    X(duration, Integer, 200, kAnyValue, "milliseconds", "durationEdit")                                     \
    X(easing, Integer, 5, Between(0, 14), "an entry of the easing table", "")                                \
    X(hoverTransition, Integer, 200, kAnyValue, "milliseconds", "hoverEdit")                                 \
    X(zIndex, String, u"999", kAnyValue, "the menu's CSS stacking order", "zIndexEdit")                      \
    X(breakpointData, StringMap, {}, kAnyValue, "entries kept per breakpoint, and the options below", "")    \
    X(iconFontName, String, u"Font Awesome", kAnyValue, "the icon font library", "")                         \
    X(inlineSvgIcons, Integer, 0, kYesNo, "0 icon font, 1 inline SVG", "")

// The fields of one stored menu item, at every depth of the tree, in archive order: name, encoding,
// default.
#define CORVANE_ITEM_FIELDS(X)                                                                               \
    X(text, String, {})                                                                                      \
    X(url, String, {})                                                                                       \
    X(target, String, {})                                                                                    \
    X(icon, String, {})                                                                                      \
    X(textCopy, String, {})                                                                                  \
    X(color, Color, 0x0000FF)                                                                                \
    X(children, ItemList, {})

// Options added since the layout was fixed, kept as entries of breakpointData. Their keys are no
// breakpoint numbers, so a module looks none of them up as a breakpoint, and a module that does not know
// them keeps them through load and save. A flag is on with the value "1" and is 0 or 1 (or true and false)
// in JSON; a text is kept as given, and missing or empty means its fallback. Each row: JSON name, kind,
// entry key, fallback, help text, Style page control.
#define CORVANE_BREAKPOINT_OPTIONS(X)                                                                        \
    X(accessible, Flag, u"corvane.accessible", u"", "0 off, 1 on", "accessibleCheck")                        \
    X(toggleLabel, Text, u"corvane.toggleLabel", u"Menu", "the accessible name of the menu's toggle button", \
      "toggleLabelEdit")                                                                                     \
    X(navLabel, Text, u"corvane.navLabel", u"Site", "the accessible name of the menu's navigation landmark", \
      "navLabelEdit")                                                                                        \
    X(isolated, Flag, u"corvane.isolated", u"", "0 off, 1 on", "isolatedCheck")

namespace detail {

template <Encoding E, class Items> struct MemberType;
template <class Items> struct MemberType<Encoding::Integer, Items>
{
    using type = std::int32_t;
};
template <class Items> struct MemberType<Encoding::Color, Items>
{
    using type = sdk::Color;
};
template <class Items> struct MemberType<Encoding::String, Items>
{
    using type = sdk::String;
};
template <class Items> struct MemberType<Encoding::StringMap, Items>
{
    using type = StringMap;
};
template <class Items> struct MemberType<Encoding::ItemList, Items>
{
    using type = Items;
};

} // namespace detail

// The member type of a value of encoding E, where Items is the holder's item list.
template <Encoding E, class Items> using Member = typename detail::MemberType<E, Items>::type;

// For records that hold the settings but not the items (codegen's input, the Style page's copies).
struct NoItems
{
    friend bool operator==(const NoItems&, const NoItems&) = default;
};

// The stored values as members of their own names, each with its default.
template <class Items> struct Values
{
#define CORVANE_DECLARE_VALUE(name, encoding, initial, range, help, control)                                 \
    Member<Encoding::encoding, Items> name = initial;
    CORVANE_PERSISTED_VALUES(CORVANE_DECLARE_VALUE)
#undef CORVANE_DECLARE_VALUE

    friend bool operator==(const Values&, const Values&) = default;
};

// The stored values without the items.
using Settings = Values<NoItems>;

// The items a new object appends, in this order; every other field keeps a new item's value.
struct DefaultItem
{
    std::u16string_view text;
    std::u16string_view icon;
    sdk::Color color;
};

// The icon names are those of the default icon font, Font Awesome.
inline constexpr DefaultItem kDefaultItems[] = {
    {u"Email", u"envelope", 0xC0C0C0},      {u"Facebook", u"facebook", 0x949494},
    {u"Instagram", u"instagram", 0x808080}, {u"Twitter", u"twitter", 0x606060},
    {u"YouTube", u"youtube", 0x383838},
};

// The schema number's row, and every member's, in archive order.
inline constexpr Setting kSchema{"schema", kAnyValue, "the layout's number", ""};
inline constexpr Setting kValues[] = {
#define CORVANE_DESCRIBE_VALUE(name, encoding, initial, range, help, control) {#name, range, help, control},
    CORVANE_PERSISTED_VALUES(CORVANE_DESCRIBE_VALUE)
#undef CORVANE_DESCRIBE_VALUE
};

// Calls visit(setting, encoded, member) for the stored members of state in archive order; state is a
// Values record or derives from one.
template <class State, class Visitor> void VisitMembers(State& state, Visitor&& visit)
{
    const Setting* setting = kValues;
#define CORVANE_VISIT_VALUE(name, encoding, initial, range, help, control)                                   \
    visit(*setting++, Encoded<Encoding::encoding>{}, state.name);
    CORVANE_PERSISTED_VALUES(CORVANE_VISIT_VALUE)
#undef CORVANE_VISIT_VALUE
}

// The same for all nineteen stored values: the schema number, which is no member and is passed on its
// own, then the members.
template <class Schema, class State, class Visitor>
void VisitValues(Schema& schema, State& state, Visitor&& visit)
{
    visit(kSchema, kInteger, schema);
    VisitMembers(state, visit);
}

// Copies every stored value but the items, whose types may differ between the records.
template <class From, class To> void CopyValues(const From& from, To& to)
{
#define CORVANE_COPY_VALUE(name, encoding, initial, range, help, control)                                    \
    if constexpr (Encoding::encoding != Encoding::ItemList)                                                  \
        to.name = from.name;
    CORVANE_PERSISTED_VALUES(CORVANE_COPY_VALUE)
#undef CORVANE_COPY_VALUE
}

// Gives every stored value but the items and the breakpoint data its default.
template <class State> void ResetValues(State& state)
{
#define CORVANE_RESET_VALUE(name, encoding, initial, range, help, control)                                   \
    if constexpr (Encoding::encoding != Encoding::ItemList && Encoding::encoding != Encoding::StringMap)     \
        state.name = initial;
    CORVANE_PERSISTED_VALUES(CORVANE_RESET_VALUE)
#undef CORVANE_RESET_VALUE
}

// The fields of one stored item as members of their own names, each with its default, declared inside
// the item's class, which names its item list ItemChildren. (A base class holding them would add a stack
// frame to every level of a deep tree's copy.)
#define CORVANE_DECLARE_ITEM_FIELD(name, encoding, initial)                                                  \
    ::corvane::sdk::persisted::Member<::corvane::sdk::persisted::Encoding::encoding, ItemChildren> name =    \
        initial;
#define CORVANE_ITEM_FIELD_MEMBERS CORVANE_ITEM_FIELDS(CORVANE_DECLARE_ITEM_FIELD)

// Calls visit(name, encoded, field) for the fields of one item in archive order.
template <class Item, class Visitor> constexpr void VisitItemFields(Item& item, Visitor&& visit)
{
#define CORVANE_VISIT_FIELD(name, encoding, initial)                                                         \
    visit(std::string_view(#name), Encoded<Encoding::encoding>{}, item.name);
    CORVANE_ITEM_FIELDS(CORVANE_VISIT_FIELD)
#undef CORVANE_VISIT_FIELD
}

enum class OptionKind
{
    Flag,
    Text,
};

// One option as kBreakpointOptions describes it.
struct BreakpointOption
{
    // The host's JSON name, and the member's in Options.
    std::string_view name;
    std::u16string_view key;
    bool flag;
    // A text's value where the entry is missing or empty.
    std::u16string_view fallback;
    // What the value means, for messages.
    std::string_view help;
    // The object name of the Style page's control that edits it.
    std::string_view control;
};

inline constexpr BreakpointOption kBreakpointOptions[] = {
#define CORVANE_DESCRIBE_OPTION(name, kind, key, fallback, help, control)                                    \
    {#name, key, OptionKind::kind == OptionKind::Flag, fallback, help, control},
    CORVANE_BREAKPOINT_OPTIONS(CORVANE_DESCRIBE_OPTION)
#undef CORVANE_DESCRIBE_OPTION
};

namespace detail {

template <OptionKind K> struct OptionType
{
    using type = bool;
};
template <> struct OptionType<OptionKind::Text>
{
    using type = sdk::String;
};

} // namespace detail

// The options as members of their own names: a flag as on or off, a text as stored (empty where the entry
// is missing), or with its fallback in place after WithFallbacks.
struct Options
{
#define CORVANE_DECLARE_OPTION(name, kind, key, fallback, help, control)                                     \
    typename detail::OptionType<OptionKind::kind>::type name{};
    CORVANE_BREAKPOINT_OPTIONS(CORVANE_DECLARE_OPTION)
#undef CORVANE_DECLARE_OPTION

    friend bool operator==(const Options&, const Options&) = default;
};

// Calls visit(option, member...) for every option, in the table's order, with that option's member of each
// record given.
template <class Visitor, class... State> void VisitOptions(Visitor&& visit, State&... options)
{
    const BreakpointOption* option = kBreakpointOptions;
#define CORVANE_VISIT_OPTION(name, kind, key, fallback, help, control) visit(*option++, options.name...);
    CORVANE_BREAKPOINT_OPTIONS(CORVANE_VISIT_OPTION)
#undef CORVANE_VISIT_OPTION
}

// The options as the entries hold them.
inline Options ReadOptions(const StringMap& breakpointData)
{
    Options options;
    VisitOptions(
        [&](const BreakpointOption& option, auto& value) {
            const auto entry = breakpointData.find(sdk::String(option.key));
            if (entry == breakpointData.end()) {
                return;
            }
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
                value = entry->second == u"1";
            } else {
                value = entry->second;
            }
        },
        options);
    return options;
}

// Every empty text replaced by its option's fallback.
inline Options WithFallbacks(Options options)
{
    VisitOptions(
        [](const BreakpointOption& option, auto& value) {
            if constexpr (!std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
                if (value.empty()) {
                    value = option.fallback;
                }
            }
        },
        options);
    return options;
}

// Writes what the user changed from shown to edited, and only that, so that a sheet confirmed without a
// change leaves the entries (and the saved bytes) as they were. A flag turned on stores "1", turned off
// removes its entry; a text changed to empty or to its fallback removes its entry.
inline void WriteOptions(const Options& shown, const Options& edited, StringMap& breakpointData)
{
    VisitOptions(
        [&](const BreakpointOption& option, const auto& before, const auto& after) {
            if (after == before) {
                return;
            }
            const sdk::String key(option.key);
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(after)>, bool>) {
                if (after) {
                    // A character, not the literal u"1": g++ 12 inlines the literal's copy and, at -O3,
                    // warns -Wrestrict of an overlap between it and the map's string that cannot happen
                    // (GCC bug 105329).
                    breakpointData[key] = u'1';
                } else {
                    breakpointData.erase(key);
                }
            } else if (after.empty() || after == option.fallback) {
                breakpointData.erase(key);
            } else {
                breakpointData[key] = after;
            }
        },
        shown, edited);
}

} // namespace corvane::sdk::persisted
