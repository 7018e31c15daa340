#pragma once

#include "sdk/stylenumbers.h"
#include "sdk/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The one declaration of every setting a menu object keeps in the project file. A stored value's row
// gives its type (the encoding), default and place in the archive, its JSON name, the range a JSON
// description may give it, what it means (for messages and for the documents' tables) and how the Style
// page edits it (its control, how the page takes a typed text and what it asks for instead); an option
// kept as an entry of breakpointData has its key, kind, fallback, meaning, control and the control that
// enables it. Made from the rows: the object's members and Serialize (through sdk/persistedcodec.h),
// codegen's input, the host's project state, its JSON description and dump (sdk/persistedjson.h), what
// `check` reads, the settings list (`corvane-host settings`) from which the documents' tables and the
// output comparison take their members, and the Style page's copies, fields and enabling. A new option is
// one row here, its control on the Style page and the code that uses it. The host uses it without the
// module's code.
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

// How the Style page takes the text typed into a field: any text, or only a text that the named rule
// accepts (an integer, a z-index or a width basis the style sheet can use as it stands).
enum class TextRule
{
    Any,
    Integer,
    ZIndex,
    WidthBasis,
};

// Whether rule takes text, as the style sheet reads such texts (sdk/stylenumbers.h).
inline bool Accepts(TextRule rule, std::u16string_view text)
{
    switch (rule) {
    case TextRule::Any:
        return true;
    case TextRule::Integer:
        return ReadWholeNumber(text).has_value();
    case TextRule::ZIndex:
        return IsUsableZIndex(text);
    case TextRule::WidthBasis:
        return IsUsableWidthBasis(text);
    }
    return false;
}

// What the Style page's field for a value does beyond showing it.
struct Field
{
    TextRule rule = TextRule::Any;
    // What the page asks for when it refuses a typed text.
    std::string_view message;
    // The range the field's up-down arrows offer; a typed value outside it is kept.
    Range arrows;
};

inline constexpr Field kPlainField{};
// An edit with up-down arrows from lowest to highest that takes integers only.
constexpr Field Arrows(std::int32_t lowest, std::int32_t highest)
{
    return {TextRule::Integer, "Please enter an integer.", Between(lowest, highest)};
}
// An edit whose typed text rule must accept; a stored text it refuses is kept as long as it is not edited.
constexpr Field Checked(TextRule rule, std::string_view message)
{
    return {rule, message, kAnyValue};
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
    Field field;
    // What the value is, for the documents' tables.
    std::string_view about;
};

// The stored values in archive order (the schema number comes first, so a row's place in the archive is
// its row number plus one): member name, encoding, default, range, help text, Style page control and
// field, and what the value is. A new object's SetDefaults appends the five default items to items and
// leaves breakpointData as it is.
#define CORVANE_PERSISTED_VALUES(X)                                                                          \
    X(objectId, Integer, 0, kAnyValue, "the host's identifier of the object", "", kPlainField,               \
      "the menu's identifier, which the host assigns (`corvane-host --id` overrides it)")                    \
    X(items, ItemList, {}, kAnyValue, "the top-level menu items", "", kPlainField,                           \
      "the top-level items in display order, each with its sub-items")                                       \
    X(fontName, String, u"Arial", kAnyValue, "the font family of the item texts", "fontCombo", kPlainField,  \
      "the font family of the item texts; a name that is not plain words (\"Font 3D\", one holding `;` or "  \
      "quotes) is written quoted, so that it cannot break the page's style sheet; `sans-serif` follows it "  \
      "for visitors who lack the font")                                                                      \
    X(fontSize, Integer, 12, Between(1, 96), "points", "sizeCombo", kPlainField,                             \
      "the size of the item texts (and of the icons), in points")                                            \
    X(fontStyle, Integer, 0, Between(0, 3), "0 normal, 1 italic, 2 bold, 3 bold italic", "styleCombo",       \
      kPlainField, "the style of the item texts: 0 normal, 1 italic, 2 bold, 3 bold italic")                 \
    X(textAlign, Integer, 1, Between(0, 2), "0 left, 1 center, 2 right", "alignCombo", kPlainField,          \
      "the item texts: 0 left, 1 center, 2 right")                                                           \
    X(position, Integer, 0, Between(0, 3), "0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right",         \
      "positionCombo", kPlainField,                                                                          \
      "the window corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right")                           \
    X(widthBasis, String, u"4.8", kAnyValue, "the items' width basis in em", "widthBasisEdit",               \
      Checked(TextRule::WidthBasis, "Please enter a number of em for the width basis."),                     \
      "the width basis of the items, a decimal number in em; every further item is 2.4em wider; empty "      \
      "means \"4.8\"")                                                                                       \
    X(textColor, Color, 0xFFFFFF, kAnyValue, "the colour of item texts and icons", "textPicker",             \
      kPlainField, "item texts, item icons and the toggle's icon")                                           \
    X(textHoverColor, Color, 0xC8C8C8, kAnyValue, "the colour of item texts and icons under the pointer",    \
      "textHoverPicker", kPlainField, "item texts and icons under the pointer")                              \
    X(backgroundColor, Color, 0x000000, kAnyValue, "the colour of the corner toggle", "backgroundPicker",    \
      kPlainField, "the corner toggle")                                                                      \
    X(duration, Integer, 200, kAnyValue, "milliseconds", "durationEdit", Arrows(0, 9999),                    \
      "the slide of the items, in milliseconds")                                                             \
    X(easing, Integer, 5, Between(0, 14), "an entry of the easing table", "", kPlainField,                   \
      "an entry of the menu's easing table; kept with the menu, but the style sheet names no timing "        \
      "function, so browsers use their default")                                                             \
    X(hoverTransition, Integer, 200, kAnyValue, "milliseconds", "hoverEdit", Arrows(0, 9999),                \
      "the hover colour transitions, in milliseconds")                                                       \
    X(zIndex, String, u"999", kAnyValue, "the menu's CSS stacking order", "zIndexEdit",                      \
      Checked(TextRule::ZIndex, "Please enter an integer for the z-index."),                                 \
      "the menu's CSS stacking order; its leading integer is written, empty leaves it out")                  \
    X(breakpointData, StringMap, {}, kAnyValue, "entries kept per breakpoint, and the options below", "",    \
      kPlainField,                                                                                           \
      "data kept per breakpoint (keys are breakpoint numbers in decimal); keys starting with `corvane.` "    \
      "hold the menu's options, which have members of their own")                                            \
    X(iconFontName, String, u"Font Awesome", kAnyValue, "the icon font library", "", kPlainField,            \
      "the icon font: \"Font Awesome\", \"Material Icons\", or the name of a sub-folder of the icon font "   \
      "library")                                                                                             \
    X(inlineSvgIcons, Integer, 0, kYesNo, "0 icon font, 1 inline SVG", "", kPlainField,                      \
      "1 writes the icons as inline SVG traced from the font instead of icon-font elements")

// The fields of one stored menu item, at every depth of the tree, in archive order: name, encoding,
// default, and what the field is.
#define CORVANE_ITEM_FIELDS(X)                                                                               \
    X(text, String, {},                                                                                      \
      "the item's label, and the link's title; a label too long for its item stays on one line and ends in " \
      "an ellipsis")                                                                                         \
    X(url, String, {},                                                                                       \
      "the link: a page address (\"./about.html\"), a web address, \"mailto:\" and an address, \"file://\" " \
      "and a local path, or one of \"smartlink://parent\", \"child\", \"next\", \"previous\", \"back\", "    \
      "\"close\", \"print\", \"reload\"")                                                                    \
    X(target, String, {}, "the link's target window or frame (\"_blank\"); empty for none")                  \
    X(icon, String, {}, "the icon's name in `iconFontName`; empty for no icon")                              \
    X(textCopy, String, {},                                                                                  \
      "a second copy of the label, which the dialogs keep equal to `text`; it is stored and copied, and no " \
      "output uses it")                                                                                      \
    X(color, Color, 0x0000FF, "the item's background colour")                                                \
    X(children, ItemList, {},                                                                                \
      "the sub-items; they are stored, counted as links and their files are published, but the page shows "  \
      "the top-level items only")

// Options added since the layout was fixed, kept as entries of breakpointData. Their keys are no
// breakpoint numbers, so a module looks none of them up as a breakpoint, and a module that does not know
// them keeps them through load and save. A flag is on with the value "1" and is 0 or 1 (or true and false)
// in JSON; a text is kept as given, and missing or empty means its fallback, which its field shows as a
// placeholder. Each row: JSON name, kind, entry key, fallback, help text, Style page control, the option
// (a flag) whose control enables it or empty, and what it does.
#define CORVANE_BREAKPOINT_OPTIONS(X)                                                                        \
    X(accessible, Flag, u"corvane.accessible", u"", "0 off, 1 on", "accessibleCheck", "",                    \
      "publishes the accessible menu: a popover button and list that the keyboard and screen readers know, " \
      "fitted to the window, without motion where the visitor asks for reduced motion, visible in forced "   \
      "colours and left out of print")                                                                       \
    X(toggleLabel, Text, u"corvane.toggleLabel", u"Menu", "the accessible name of the menu's toggle button", \
      "toggleLabelEdit", "accessible", "the name screen readers give the accessible menu's toggle button")   \
    X(navLabel, Text, u"corvane.navLabel", u"Site", "the accessible name of the menu's navigation landmark", \
      "navLabelEdit", "accessible",                                                                          \
      "the name screen readers give the accessible menu's navigation landmark")                              \
    X(isolated, Flag, u"corvane.isolated", u"", "0 off, 1 on", "isolatedCheck", "",                          \
      "publishes the isolated menu, which the page's own style rules do not change; `snippet` publishes "    \
      "with it on, whatever the project holds")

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
#define CORVANE_DECLARE_VALUE(name, encoding, initial, range, help, control, field, about)                   \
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
inline constexpr Setting kSchema{"schema",
                                 kAnyValue,
                                 "the layout's number, always 100",
                                 "",
                                 kPlainField,
                                 "the layout number written first into the project file; read, never "
                                 "interpreted"};
inline constexpr Setting kValues[] = {
#define CORVANE_DESCRIBE_VALUE(name, encoding, initial, range, help, control, field, about)                  \
    {#name, range, help, control, field, about},
    CORVANE_PERSISTED_VALUES(CORVANE_DESCRIBE_VALUE)
#undef CORVANE_DESCRIBE_VALUE
};

// Calls visit(setting, encoded, member) for the stored members of state in archive order; state is a
// Values record or derives from one.
template <class State, class Visitor> void VisitMembers(State& state, Visitor&& visit)
{
    const Setting* setting = kValues;
#define CORVANE_VISIT_VALUE(name, encoding, initial, range, help, control, field, about)                     \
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
#define CORVANE_COPY_VALUE(name, encoding, initial, range, help, control, field, about)                      \
    if constexpr (Encoding::encoding != Encoding::ItemList)                                                  \
        to.name = from.name;
    CORVANE_PERSISTED_VALUES(CORVANE_COPY_VALUE)
#undef CORVANE_COPY_VALUE
}

// Gives every stored value but the items and the breakpoint data its default.
template <class State> void ResetValues(State& state)
{
#define CORVANE_RESET_VALUE(name, encoding, initial, range, help, control, field, about)                     \
    if constexpr (Encoding::encoding != Encoding::ItemList && Encoding::encoding != Encoding::StringMap)     \
        state.name = initial;
    CORVANE_PERSISTED_VALUES(CORVANE_RESET_VALUE)
#undef CORVANE_RESET_VALUE
}

// The fields of one stored item as members of their own names, each with its default, declared inside
// the item's class, which names its item list ItemChildren. (A base class holding them would add a stack
// frame to every level of a deep tree's copy.)
#define CORVANE_DECLARE_ITEM_FIELD(name, encoding, initial, about)                                           \
    ::corvane::sdk::persisted::Member<::corvane::sdk::persisted::Encoding::encoding, ItemChildren> name =    \
        initial;
#define CORVANE_ITEM_FIELD_MEMBERS CORVANE_ITEM_FIELDS(CORVANE_DECLARE_ITEM_FIELD)

// Calls visit(name, encoded, field) for the fields of one item in archive order.
template <class Item, class Visitor> constexpr void VisitItemFields(Item& item, Visitor&& visit)
{
#define CORVANE_VISIT_FIELD(name, encoding, initial, about)                                                  \
    visit(std::string_view(#name), Encoded<Encoding::encoding>{}, item.name);
    CORVANE_ITEM_FIELDS(CORVANE_VISIT_FIELD)
#undef CORVANE_VISIT_FIELD
}

// One item field's name and what it is, in archive order.
struct ItemField
{
    std::string_view name;
    std::string_view about;
};

inline constexpr ItemField kItemFields[] = {
#define CORVANE_DESCRIBE_FIELD(name, encoding, initial, about) {#name, about},
    CORVANE_ITEM_FIELDS(CORVANE_DESCRIBE_FIELD)
#undef CORVANE_DESCRIBE_FIELD
};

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
    // The flag option whose control enables this one's, or empty for a control always enabled.
    std::string_view enabledBy;
    // What the option does, for the documents' tables.
    std::string_view about;

    // The values a JSON description may give it: 0 or 1 for a flag.
    constexpr Range JsonRange() const { return flag ? kYesNo : kAnyValue; }
};

inline constexpr BreakpointOption kBreakpointOptions[] = {
#define CORVANE_DESCRIBE_OPTION(name, kind, key, fallback, help, control, enabledBy, about)                  \
    {#name, key, OptionKind::kind == OptionKind::Flag, fallback, help, control, enabledBy, about},
    CORVANE_BREAKPOINT_OPTIONS(CORVANE_DESCRIBE_OPTION)
#undef CORVANE_DESCRIBE_OPTION
};

// The option named name, or null.
constexpr const BreakpointOption* FindOption(std::string_view name)
{
    for (const BreakpointOption& option : kBreakpointOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// Every option names an option that exists and is a flag as the one that enables it. Compared by name
// rather than through FindOption's pointer: g++ under -fsanitize=undefined does not take a comparison of
// a table entry's address with null as a constant expression.
constexpr bool EnablersAreFlags()
{
    for (const BreakpointOption& option : kBreakpointOptions) {
        if (option.enabledBy.empty())
            continue;
        bool found = false;
        for (const BreakpointOption& enabler : kBreakpointOptions) {
            if (enabler.name == option.enabledBy)
                found = enabler.flag;
        }
        if (!found)
            return false;
    }
    return true;
}
static_assert(EnablersAreFlags(), "an option is enabled by a flag option of the table");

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
#define CORVANE_DECLARE_OPTION(name, kind, key, fallback, help, control, enabledBy, about)                   \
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
#define CORVANE_VISIT_OPTION(name, kind, key, fallback, help, control, enabledBy, about)                     \
    visit(*option++, options.name...);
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
